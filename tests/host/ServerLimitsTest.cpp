// What becomes of a question when the print server does not do what it should.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iterator>
#include <thread>

#include "host/Error.h"
#include "host/PrinterState.h"
#include "host/Question.h"
#include "host/Queue.h"
#include "host/Submission.h"
#include "platform/Text.h"
#include "tests/host/ErrorOf.h"
#include "tests/support/OddServer.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestPPD.h"

namespace cardpanels::host {
namespace {

using test::httpAnswer;
using test::jobAnswer;
using test::OddServer;
using test::queueAnswer;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using Client = OddServer::Client;
using std::chrono::milliseconds;
using std::chrono::seconds;

const Terms kOneSecond{.seconds = 1};
// For a server that is slower than a machine with other things to do.
const Terms kThreeSeconds{.seconds = 3};
constexpr auto kSoon = milliseconds(2500);  // a limit of one second, on a busy machine

/// What `action` throws, which has to end soon.
template <typename Action>
std::string soonErrorOf(Action action) {
  const auto start = std::chrono::steady_clock::now();
  std::string error = errorOf(action);
  EXPECT_LT(std::chrono::steady_clock::now() - start, kSoon);
  return error;
}

std::string errorOfOpening() {
  return soonErrorOf([] { openQueue({"card", ""}, kOneSecond); });
}

std::string errorOfState() {
  return soonErrorOf([] { printerState("card", kOneSecond); });
}

/// Each request is answered by what `answer` says; "" for silence from then on.
std::function<void(Client&)> answering(std::function<std::string(const std::string&)> answer) {
  return [answer = std::move(answer)](Client& client) {
    for (std::string request; !(request = client.request()).empty();) {
      const std::string bytes = answer(request);
      if (bytes.empty()) return client.beSilent();
      client.send(bytes);
    }
  };
}

bool isForPPD(const std::string& request) { return request.substr(0, 4) == "GET "; }

/// Answers about the queue, and leaves its PPD to `servePPD`.
std::function<void(Client&)> withPPD(std::function<void(Client&)> servePPD) {
  return [servePPD = std::move(servePPD)](Client& client) {
    for (std::string request; !(request = client.request()).empty();) {
      if (isForPPD(request)) return servePPD(client);
      client.send(queueAnswer());
    }
  };
}

/// Sends `bytes` again and again until nobody takes them.
void sendForever(const Client& client, const std::string& bytes,
                 milliseconds interval = milliseconds(0)) {
  while (client.send(bytes)) {
    if (interval != milliseconds(0)) std::this_thread::sleep_for(interval);
  }
}

const std::string kIppHead =
    "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nContent-Length: 2000000000\r\n\r\n";
const std::string kUnauthorized =
    "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"cards\"\r\n"
    "Content-Length: 0\r\n\r\n";
const std::string kChunkedHead =
    "HTTP/1.1 200 OK\r\nContent-Type: application/ipp\r\nTransfer-Encoding: chunked\r\n\r\n";

class ServerLimits : public testing::TestWithParam<OddServer::At> {};
INSTANTIATE_TEST_SUITE_P(OnAnyWay, ServerLimits,
                         testing::Values(OddServer::At::socket, OddServer::At::port));

TEST_P(ServerLimits, SilenceFromTheStart) {
  const OddServer server([](Client& client) { client.beSilent(); }, GetParam());
  EXPECT_EQ(errorOfOpening(), "The print server " + server.name() +
                                  " cannot be asked: It gave no complete answer within 1 s.");
}

TEST_P(ServerLimits, SilenceAfterOneAnswer) {
  const OddServer server(withPPD([](Client& client) { client.beSilent(); }), GetParam());
  EXPECT_EQ(errorOfOpening(), "The print server " + server.name() +
                                  " cannot be asked: It gave no complete answer within 1 s.");
}

TEST_P(ServerLimits, AHeadThatDrips) {
  const OddServer server(
      [](Client& client) {
        client.request();
        sendForever(client, "H", milliseconds(50));
      },
      GetParam());
  EXPECT_THAT(errorOfState(), AllOf(HasSubstr(server.name()), HasSubstr("within 1 s")));
}

TEST_P(ServerLimits, AnAnswerThatDrips) {
  const OddServer server(
      [](Client& client) {
        client.request();
        client.send(kIppHead);
        for (const char each : queueAnswer().substr(queueAnswer().find("\r\n\r\n") + 4, 20)) {
          if (!client.send({each})) return;
          std::this_thread::sleep_for(milliseconds(200));
        }
      },
      GetParam());
  EXPECT_THAT(errorOfState(), AllOf(HasSubstr(server.name()), HasSubstr("within 1 s")));
}

TEST_P(ServerLimits, APPDThatDrips) {
  const OddServer server(withPPD([](Client& client) {
                           client.send(kIppHead);
                           sendForever(client, "*", milliseconds(20));
                         }),
                         GetParam());
  EXPECT_THAT(errorOfOpening(), AllOf(HasSubstr(server.name()), HasSubstr("within 1 s")));
}

TEST_P(ServerLimits, AHeadWithoutEnd) {
  const OddServer server(
      [](Client& client) {
        client.request();
        client.send("HTTP/1.1 200 OK\r\n");
        sendForever(client, "Allow: " + std::string(1000, 'x') + "\r\n");
      },
      GetParam());
  EXPECT_THAT(errorOfState(), HasSubstr(server.name()));
}

TEST_P(ServerLimits, AgreementWithoutEnd) {
  const OddServer server(
      [](Client& client) {
        client.request();
        sendForever(client, "HTTP/1.1 100 Continue\r\n\r\n");
      },
      GetParam());
  EXPECT_THAT(errorOfState(), HasSubstr(server.name()));
}

TEST_P(ServerLimits, AttributesWithoutEnd) {
  const OddServer server(
      [](Client& client) {
        client.request();
        client.send(kIppHead + std::string("\x02\x00\x00\x00\x00\x00\x00\x01\x01", 9));
        // A text of 1000 characters.
        sendForever(client, std::string("\x41\x00\x01x\x03\xE8", 6) + std::string(1000, 'x'));
      },
      GetParam());
  EXPECT_EQ(errorOfState(), "The print server " + server.name() +
                                " cannot be asked: Its answer cannot be understood.");
}

TEST_P(ServerLimits, APPDWithoutEnd) {
  const OddServer server(withPPD([](Client& client) {
                           client.send(kChunkedHead);
                           sendForever(client, "10000\r\n" + std::string(0x10000, '*') + "\r\n");
                         }),
                         GetParam());
  EXPECT_EQ(errorOfOpening(), "The PPD of the queue card is larger than 16 MiB.");
}

TEST_P(ServerLimits, AConnectionThatIsClosedAtOnce) {
  const OddServer server([](Client&) {}, GetParam());
  EXPECT_EQ(errorOfState(), "The print server " + server.name() +
                                " cannot be asked: It closed the connection in the middle.");
}

TEST_P(ServerLimits, AConnectionThatIsClosedInTheMiddle) {
  const std::string answer = queueAnswer();
  for (const std::size_t length : {std::size_t{7}, std::size_t{30}, answer.size() - 1}) {
    const OddServer server(
        [&](Client& client) {
          client.request();
          client.send(answer.substr(0, length));
        },
        GetParam());
    EXPECT_EQ(errorOfState(), "The print server " + server.name() +
                                  " cannot be asked: It closed the connection in the middle.")
        << length;
  }
}

TEST_P(ServerLimits, APPDThatIsCutOff) {
  const OddServer server(
      withPPD([](Client& client) { client.send(kIppHead + "*PPD-Adobe: \"4.3\"\n"); }), GetParam());
  EXPECT_EQ(errorOfOpening(), "The PPD of the queue card cannot be had: The print server " +
                                  server.name() +
                                  " cannot be asked: It closed the connection in the middle.");
}

TEST_P(ServerLimits, Garbage) {
  for (const std::string& answer :
       {std::string("\x01\x02garbage\n\n"), httpAnswer(std::string(500, '\xFF'))}) {
    const OddServer server(
        [&](Client& client) {
          client.request();
          client.send(answer);
        },
        GetParam());
    EXPECT_EQ(errorOfState(), "The print server " + server.name() +
                                  " cannot be asked: Its answer cannot be understood.");
  }
}

TEST_P(ServerLimits, ARedirectIsToldAndNotFollowed) {
  std::string redirect =
      "HTTP/1.1 301 Moved Permanently\r\nLocation: http://elsewhere/\x1B[31m\r\n"
      "Content-Length: 0\r\n\r\n";
  const OddServer server(answering([&redirect](const std::string&) { return redirect; }),
                         GetParam());
  EXPECT_EQ(errorOfState(), "The print server " + server.name() +
                                " cannot be asked: It refers to http://elsewhere/\\x1b[31m.");
}

TEST_P(ServerLimits, AnyStatusIsTold) {
  for (const char* const status :
       {"000", "101 Other", "199", "200", "204", "301 Moved", "400", "403", "404", "426 TLS", "500",
        "999 Success", "-1", "99999999999"}) {
    std::string answer = "HTTP/1.1 " + std::string(status) + "\r\nContent-Length: 0\r\n\r\n";
    const OddServer server(answering([&](const std::string&) { return answer; }), GetParam());
    EXPECT_THAT(errorOfState(),
                testing::MatchesRegex("The print server " + server.name() + " cannot be asked: .+"))
        << status;
  }
}

TEST_P(ServerLimits, AStatusIsToldByItsNumberToo) {
  const OddServer server(
      answering([](const std::string&) { return "HTTP/1.1 403 No\r\nContent-Length: 0\r\n\r\n"; }),
      GetParam());
  EXPECT_EQ(errorOfState(),
            "The print server " + server.name() + " cannot be asked: 403 Forbidden");
}

TEST_P(ServerLimits, WhatTheServerSaysIsOneLineOfText) {
  const OddServer server(answering([](const std::string&) {
                           return queueAnswer(IPP_STATUS_ERROR_INTERNAL, "no\n\x1B[31m\xFF way");
                         }),
                         GetParam());
  const std::string error = errorOfState();
  EXPECT_THAT(error, HasSubstr("no\\n\\x1b[31m\\xff way"));
  EXPECT_TRUE(platform::isUTF8(error));
}

TEST_P(ServerLimits, AQueuesNameIsOneLineOfText) {
  const OddServer server(
      answering([](const std::string&) { return queueAnswer(0, "ok", "card\x1B[31m"); }),
      GetParam());
  EXPECT_EQ(errorOfOpening(), "The print server " + server.name() +
                                  " cannot be asked: It does not tell the queue's name.");
}

TEST_P(ServerLimits, AnUnansweredTLSHandshake) {
  std::atomic<char> first = 0;
  const OddServer server(
      [&](Client& client) {
        const std::string byte = client.some(1);
        if (!byte.empty()) first = byte.front();
        client.beSilent();
      },
      GetParam());
  cupsSetEncryption(HTTP_ENCRYPTION_ALWAYS);
  EXPECT_THAT(errorOfState(), HasSubstr(server.name()));
  cupsSetEncryption(HTTP_ENCRYPTION_IF_REQUESTED);
  EXPECT_EQ(first, '\x16');  // a handshake
}

TEST_P(ServerLimits, AClosedServerIsNamed) {
  std::string name;
  {
    const OddServer server([](Client&) {}, GetParam());
    name = server.name();
  }
  cupsSetServer(name.c_str());
  EXPECT_EQ(errorOfState(),
            "The print server " + name + " cannot be asked: It takes no connection.");
  cupsSetServer(nullptr);
}

TEST_P(ServerLimits, AServerThatAcceptsNobodyIsNamed) {
  const OddServer server(nullptr, GetParam());
  EXPECT_EQ(errorOfState(),
            "The print server " + server.name() + " cannot be asked: It takes no connection.");
}

TEST(Servers, OneWithoutAnAddressIsNamed) {
  cupsSetServer("nowhere.invalid");
  EXPECT_THAT(errorOfState(),
              testing::MatchesRegex("The print server nowhere.invalid:631 cannot be asked: .+"));
  cupsSetServer(nullptr);
}

template <typename Condition>
bool isTrueSoon(Condition condition) {
  const auto end = std::chrono::steady_clock::now() + kSoon;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(10));
  }
  return true;
}

TEST_P(ServerLimits, AConnectionEndsWithItsQuestion) {
  std::atomic<bool> isOver = false;
  const OddServer server(
      [&](Client& client) {
        client.request();
        sendForever(client, "H", milliseconds(5));
        isOver = true;
      },
      GetParam());
  errorOfState();
  EXPECT_TRUE(isTrueSoon([&] { return isOver.load(); }));
}

std::ptrdiff_t threadCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                       std::filesystem::directory_iterator());
}

TEST_P(ServerLimits, AnAbandonedAttemptToConnectEnds) {
  const OddServer server(nullptr, GetParam());
  const auto before = threadCount();
  const std::atomic<bool> abandoned = true;
  soonErrorOf([&] { printerState("card", {.seconds = 3600, .abandoned = &abandoned}); });
  EXPECT_TRUE(isTrueSoon([&] { return threadCount() <= before; }));
}

TEST_P(ServerLimits, AConnectionThatIsClosedBetweenRequestsIsMadeAnew) {
  const OddServer server(
      [](Client& client) {
        client.request();
        client.send(queueAnswer());
      },
      GetParam());
  askServer(kOneSecond, [](Talk& talk) {
    const Ipp request = queueRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, "card");
    EXPECT_NE(talk.ask(request), nullptr);
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_NE(talk.ask(request), nullptr);
  });
}

TEST(Servers, WithoutAPPDOfAClassAreAskedForAMembers) {
  const OddServer server(answering([](const std::string& request) -> std::string {
    if (!isForPPD(request)) {
      const bool isForMember = request.find("/printers/one") != std::string::npos;
      return isForMember ? queueAnswer(0, "ok", "one") : queueAnswer(0, "ok", "all", "one");
    }
    if (request.substr(0, 22) == "GET /printers/one.ppd ")
      return httpAnswer(test::testPPD({test::laminateOption()}));
    return "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
  }));
  EXPECT_NE(openQueue({"all", ""}, kOneSecond).ppd, nullptr);
}

TEST_P(ServerLimits, APPDThatNeedsAPasswordIsNoOtherError) {
  const OddServer server(withPPD([](Client& client) { client.send(kUnauthorized); }), GetParam());
  EXPECT_THROW(openQueue({"card", ""}, kOneSecond), PasswordNeeded);
}

TEST(Servers, AreAskedWithoutTheProgramsSignals) {
  askServer({}, [](Talk&) {
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    EXPECT_EQ(sigismember(&blocked, SIGTERM), 1);
  });
}

TEST_P(ServerLimits, NobodyWaitsOnceAbandoned) {
  const OddServer server([](Client& client) { client.beSilent(); }, GetParam());
  std::atomic<bool> abandoned = false;
  std::thread later([&] {
    std::this_thread::sleep_for(milliseconds(300));
    abandoned = true;
  });
  EXPECT_THAT(soonErrorOf([&] {
                openQueue({"card", ""}, {.seconds = 3600, .abandoned = &abandoned});
              }),
              HasSubstr("cannot be asked: "));
  later.join();
}

/// A server that wants the password "swordfish" of whoever asks.
std::function<void(Client&)> guarded() {
  return answering([](const std::string& request) -> std::string {
    // ada:swordfish
    if (request.find("Authorization: Basic YWRhOnN3b3JkZmlzaA==") != std::string::npos) {
      return isForPPD(request) ? httpAnswer(test::testPPD({test::laminateOption()}))
                               : queueAnswer();
    }
    return kUnauthorized;
  });
}

TEST_P(ServerLimits, APasswordIsAskedOfTheCaller) {
  const OddServer server(guarded(), GetParam());
  cupsSetUser("ada");
  try {
    openQueue({"card", ""}, kOneSecond);
    ADD_FAILURE();
  } catch (const PasswordNeeded& needed) {
    EXPECT_STREQ(
        needed.what(),
        ("The print server " + server.name() + " needs the password of the user ada.").c_str());
    EXPECT_EQ(needed.server(), server.name());
    EXPECT_EQ(needed.user(), "ada");
    EXPECT_FALSE(needed.refused());
  }
  cupsSetUser(nullptr);
}

TEST_P(ServerLimits, AnyOperationTakesALogin) {
  const OddServer server(guarded(), GetParam());
  const Terms terms{.seconds = 1, .login = Login{"ada", "swordfish"}};
  EXPECT_EQ(openQueue({"card", ""}, terms).name.queue, "card");
  EXPECT_TRUE(printerState("card", terms).isAccepting);
}

TEST_P(ServerLimits, AWrongPasswordIsTold) {
  const OddServer server(guarded(), GetParam());
  try {
    openQueue({"card", ""}, {.seconds = 1, .login = Login{"ada", "haddock"}});
    ADD_FAILURE();
  } catch (const PasswordNeeded& needed) {
    EXPECT_TRUE(needed.refused());
    EXPECT_THAT(needed.what(), HasSubstr("refuses the password of the user ada."));
  }
}

/// Answers what comes before a job is made, and leaves the document to `serveDocument`. A document
/// that comes over another connection is not taken.
std::function<void(Client&)> withDocument(const std::function<void(Client&)>& serveDocument,
                                          const std::function<void(Client&)>& serveCancelling,
                                          std::atomic<int>& jobs) {
  return [=, &jobs](Client& client) {
    for (std::string request; !(request = client.request()).empty();) {
      if (test::asksFor(request, IPP_OP_CANCEL_JOB)) return serveCancelling(client);
      if (test::asksFor(request, IPP_OP_SEND_DOCUMENT)) return;
      if (isForPPD(request)) {
        client.send(httpAnswer(test::testPPD({test::laminateOption()})));
      } else if (test::asksFor(request, IPP_OP_CREATE_JOB)) {
        ++jobs;
        client.send(jobAnswer(17));
        return serveDocument(client);
      } else {
        client.send(queueAnswer());
      }
    }
  };
}

class JobsOnOddServers : public testing::Test {
 protected:
  std::string errorOfSubmitting(const std::string& path) {
    return soonErrorOf([&] { submitJob({{"card", ""}, "Badge", {path}, {}}, kOneSecond); });
  }

  test::TemporaryFolder folder_;
  std::atomic<int> jobs_ = 0;
  std::atomic<int> cancelled_ = 0;
  std::string small_ = folder_.write("badge.txt", "a badge\n");
  std::string large_ = folder_.write("large.txt", std::string(8UL << 20U, 'x'));
  std::function<void(Client&)> cancelling_ = [this](Client& client) {
    ++cancelled_;
    client.send(queueAnswer());
  };
};

TEST_F(JobsOnOddServers, AJobThatIsCutOffIsCancelledOverAnotherConnection) {
  const OddServer server(withDocument([](Client& client) { client.some(10); }, cancelling_, jobs_));
  const std::string error = errorOfSubmitting(small_);
  EXPECT_THAT(error,
              AllOf(HasSubstr("closed the connection in the middle"), Not(HasSubstr("card-17"))));
  EXPECT_EQ(cancelled_, 1);
}

TEST_F(JobsOnOddServers, AJobThatCannotBeCancelledIsToldByItsNumber) {
  const OddServer server(withDocument([](Client&) {}, [](Client&) {}, jobs_));
  EXPECT_THAT(errorOfSubmitting(small_), HasSubstr("The job card-17 could not be cancelled: "));
}

TEST_F(JobsOnOddServers, ADocumentOfWhichNothingIsTakenIsGivenUp) {
  const OddServer server(
      withDocument([](Client&) { std::this_thread::sleep_for(seconds(3)); }, cancelling_, jobs_));
  EXPECT_THAT(errorOfSubmitting(large_), HasSubstr("It took nothing more of the job for 1 s"));
  EXPECT_EQ(cancelled_, 1);
}

TEST_F(JobsOnOddServers, ADocumentThatIsNotAnsweredIsGivenUp) {
  const OddServer server(
      withDocument([](Client& client) { client.beSilent(); }, cancelling_, jobs_));
  EXPECT_THAT(errorOfSubmitting(small_), HasSubstr(server.name()));
  EXPECT_EQ(cancelled_, 1);
}

TEST_F(JobsOnOddServers, ADocumentWhoseAnswerDripsIsGivenUp) {
  const OddServer server(withDocument(
      [](Client& client) {
        client.some(1);
        sendForever(client, "H", milliseconds(50));
      },
      cancelling_, jobs_));
  EXPECT_THAT(errorOfSubmitting(small_), HasSubstr(server.name()));
  EXPECT_EQ(cancelled_, 1);
}

TEST_F(JobsOnOddServers, AJobWhoseDocumentNeedsAPasswordIsCancelled) {
  const OddServer server(withDocument(
                             [](Client& client) {
                               client.some(1UL << 16U);
                               client.send(kUnauthorized);
                             },
                             cancelling_, jobs_),
                         OddServer::At::port);
  EXPECT_THROW(submitJob({{"card", ""}, "Badge", {large_}, {}}, kOneSecond), PasswordNeeded);
  EXPECT_EQ(cancelled_, 1);
}

TEST_F(JobsOnOddServers, ADocumentGoesOutWholeAgainWithThePassword) {
  std::atomic<int> refused = 0;
  const OddServer server(answering([&](const std::string& request) -> std::string {
    if (isForPPD(request)) return httpAnswer(test::testPPD({test::laminateOption()}));
    if (test::asksFor(request, IPP_OP_CREATE_JOB)) return jobAnswer(17);
    if (!test::asksFor(request, IPP_OP_SEND_DOCUMENT)) return queueAnswer();
    if (refused++ == 0) return kUnauthorized;
    return request.find("a badge") == std::string::npos ? queueAnswer(IPP_STATUS_ERROR_INTERNAL)
                                                        : jobAnswer(17);
  }));
  EXPECT_EQ(submitJob({{"card", ""}, "Badge", {small_}, {}},
                      {.seconds = 1, .login = Login{"ada", "swordfish"}}),
            17);
  EXPECT_EQ(refused, 2);
}

TEST_F(JobsOnOddServers, ASmallDocumentGoesOutAtOnceAndALargeOneIsAnnounced) {
  std::string head;
  const OddServer server(answering([&](const std::string& request) {
    if (isForPPD(request)) return httpAnswer(test::testPPD({test::laminateOption()}));
    if (test::asksFor(request, IPP_OP_CREATE_JOB)) return jobAnswer(17);
    if (!test::asksFor(request, IPP_OP_SEND_DOCUMENT)) return queueAnswer();
    head = request.substr(0, request.find("\r\n\r\n"));
    return jobAnswer(17);
  }));
  for (const std::size_t size : {0UL, 1UL, 1UL << 16U}) {
    const std::string path = folder_.write("small.txt", std::string(size, 'x'));
    EXPECT_EQ(submitJob({{"card", ""}, "Badge", {path}, {}}, kOneSecond), 17);
    EXPECT_THAT(head, AllOf(HasSubstr("Content-Length: "), Not(HasSubstr("Expect: ")))) << size;
  }
  const std::string path = folder_.write("larger.txt", std::string((1UL << 16U) + 1, 'x'));
  EXPECT_EQ(submitJob({{"card", ""}, "Badge", {path}, {}}, kOneSecond), 17);
  EXPECT_THAT(head, HasSubstr("Expect: 100-continue"));
}

TEST_F(JobsOnOddServers, AServerThatTakesADocumentSlowlyGetsIt) {
  for (const auto at : {OddServer::At::socket, OddServer::At::port}) {
    const OddServer server(withDocument(
                               [](Client& client) {
                                 std::string end;
                                 while (end.find("\r\n0\r\n\r\n") == std::string::npos) {
                                   const std::string bytes = client.some(1UL << 19U);
                                   if (bytes.empty()) return;
                                   end += bytes;
                                   if (end.size() > 8) end.erase(0, end.size() - 8);
                                   std::this_thread::sleep_for(milliseconds(300));
                                 }
                                 client.send(jobAnswer(17));
                               },
                               cancelling_, jobs_),
                           at);
    EXPECT_EQ(submitJob({{"card", ""}, "Badge", {large_}, {}}, kThreeSeconds), 17);
  }
}

TEST_F(JobsOnOddServers, AServerThatTakesTheRestOfADocumentSlowlyGetsIt) {
  const OddServer server(withDocument(
      [](Client& client) {
        std::size_t taken = 0;
        while (taken < 100'000) {
          taken += client.some(8000).size();
          std::this_thread::sleep_for(milliseconds(150));
        }
        client.send(jobAnswer(17));
      },
      cancelling_, jobs_));
  const std::string path = folder_.write("badge.txt", std::string(100'000, 'x'));
  EXPECT_EQ(submitJob({{"card", ""}, "Badge", {path}, {}}, kOneSecond), 17);
}

TEST_F(JobsOnOddServers, AnAbandonedJobIsCancelled) {
  const auto takeTime = [this](Client& client) {
    std::this_thread::sleep_for(milliseconds(400));
    if (client.send(queueAnswer())) ++cancelled_;
  };
  const OddServer server(withDocument([](Client& client) { client.beSilent(); }, takeTime, jobs_));
  std::atomic<bool> abandoned = false;
  std::thread later([&] {
    while (jobs_ == 0) std::this_thread::sleep_for(milliseconds(10));
    abandoned = true;
  });
  EXPECT_THROW(
      submitJob({{"card", ""}, "Badge", {small_}, {}}, {.seconds = 3600, .abandoned = &abandoned}),
      Error);
  later.join();
  EXPECT_TRUE(isTrueSoon([this] { return cancelled_ == 1; }));
}

}  // namespace
}  // namespace cardpanels::host
