// What cardprint does when the print server does not do what it should.
#include <cups/cups.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/support/OddServer.h"
#include "tests/support/Process.h"
#include "tests/support/TemporaryFolder.h"

namespace cardpanels {
namespace {

using test::OddServer;
using testing::HasSubstr;
using testing::Not;

const std::string kProgram = CARDPANELS_BUILD_DIR "/bin/cardprint";

test::Finished cardprint(const std::string& arguments) {
  return test::runCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + kProgram + " --no-dialog " +
                          arguments + " </dev/null");
}

TEST(CardprintAtAnOddServer, WaitsTenSecondsAndTellsTheServerAndWhy) {
  const OddServer server(
      [](OddServer::Client& client) {
        client.request();
        client.send(test::queueAnswer());
        client.beSilent();
      },
      OddServer::At::port);
  const auto start = std::chrono::steady_clock::now();
  const auto finished = cardprint("-d card");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(13));
  EXPECT_EQ(finished.status, 2);
  EXPECT_EQ(finished.errors, "cardprint: The print server " + server.name() +
                                 " cannot be asked: It gave no complete answer within 10 s.\n");
}

/// A queue `card` of a server that wants the password "swordfish".
void serveGuarded(OddServer::Client& client) {
  for (std::string request; !(request = client.request()).empty();) {
    // ada:swordfish
    if (request.find("Authorization: Basic YWRhOnN3b3JkZmlzaA==") == std::string::npos) {
      client.send(
          "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cards\"\r\n"
          "Content-Length: 0\r\n\r\n");
    } else if (request.substr(0, 4) == "GET ") {
      client.send(test::httpAnswer(
          test::fileContent(CARDPANELS_SOURCE_DIR "/resources/ppd/card-laminate.ppd")));
    } else {
      client.send(test::asksFor(request, IPP_OP_CREATE_JOB) ? test::jobAnswer(17)
                                                            : test::queueAnswer());
    }
  }
}

TEST(CardprintAtAnOddServer, WithoutATerminalItTellsThatAPasswordIsNeeded) {
  const OddServer server(serveGuarded);
  const auto finished = cardprint("-d card");
  EXPECT_EQ(finished.status, 2);
  EXPECT_THAT(finished.errors,
              HasSubstr("The print server " + server.name() + " needs the password of the user "));
}

TEST(CardprintAtAnOddServer, AtATerminalItAsksForThePasswordAndDoesNotShowIt) {
  const OddServer server(serveGuarded);
  const test::TemporaryFolder folder;
  const auto finished =
      test::runCommand("CUPS_USER=ada /usr/bin/python3 -B " CARDPANELS_SOURCE_DIR
                       "/tests/apps/cardprint/at_terminal.py haddock swordfish -- " +
                       kProgram + " --no-dialog -d card " + folder.write("badge.txt", "Ada\n"));
  EXPECT_EQ(finished.status, 0) << finished.output << finished.errors;
  EXPECT_THAT(finished.output, HasSubstr("refuses the password of the user ada."));
  EXPECT_THAT(finished.output, HasSubstr("request id is card-17 (1 file(s))"));
  EXPECT_THAT(finished.output, Not(HasSubstr("swordfish")));
}

}  // namespace
}  // namespace cardpanels
