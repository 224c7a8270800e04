// The promotion download against a real ad server on 127.0.0.1, through the engine's real HTTP
// client and main-thread queue: a good answer, every way an answer can be unusable, a server
// that is down, a body over the size cap, and a second download replacing the first.
#include "game/bridge/QMAdsHomeCove.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/core/Configuration.h"
#include "engine/core/Ref.h"
#include "engine/core/Stage.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/render/Texture.h"
#include "engine/services/HttpClient.h"
#include "game/bridge/GameConfiguration.h"
#include "game/progress/Params.h"
#include "support/GameTestEnvironment.h"
#include "support/TestHttpServer.h"

using testing_support::RefusingPort;
using testing_support::TestHttpReply;
using testing_support::TestHttpServer;

namespace {

// This is matched as the start of the recorded request, so the headers after the first line end
// may vary.
const char kRequestLine[] = "GET /cove_ads/getad.php?platform=gogl&id=marrowdale HTTP/1.1\r\n";

// The picture is encoded by the engine itself, so a download that accepts it has decoded real PNG
// data. A failed encode is only recorded, since ASSERT cannot be used where a value is returned.
std::string pngOfSize(uint32_t width, uint32_t height) {
    engine::Image image(width, height);
    image.fill(200, 40, 40, 255);
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_TRUE(image.encodePng(bytes, &why)) << why;
    return std::string(bytes.begin(), bytes.end());
}

// The content type says image/png even when the body is something else, so a bad picture has to be
// recognised from its bytes. An empty cookie leaves the Set-Cookie header out altogether.
TestHttpReply answer(int status, const std::string& body, const std::string& cookie) {
    TestHttpReply reply;
    reply.status = status;
    reply.reason = status == 200 ? "OK" : "Not OK";
    reply.headers.push_back({"Content-Type", "image/png"});
    if (!cookie.empty()) reply.headers.push_back({"Set-Cookie", cookie});
    reply.body = body;
    return reply;
}

// A download passes through the real parts: downloadAd sends the request through the installed
// client, the client posts the answer to the Stage's queue, and a frame run by `runner` takes it
// apart and sets the static members of QMAdsHomeCove. Those members would carry over between
// tests, so they are reset before and after each one.
class QMAdsHomeCoveTest : public ::testing::Test {
  protected:
    // This is 262144 bytes. The small pictures made here stay far below it, so only the test of
    // the cap runs into it.
    static constexpr size_t kBodyCap = 256 * 1024;

    void SetUp() override {
        QMAdsHomeCove::reset();
        declareGameConfiguration();
        useServer(server.url(""));
        engine::HttpClientOptions options;
        options.maxBodyBytes = kBodyCap;
        // The first argument is how the client hands over finished work. Posting it to the Stage
        // keeps the promotion's state from changing until a frame runs the queue.
        client = std::make_unique<engine::HttpClient>(
            [](std::function<void()> task) {
                engine::Stage::shared().post(std::move(task));
            },
            options);
        engine::HttpClient::install(client.get());
    }

    void TearDown() override {
        // The client goes first and the promotion's state is cleared after it, so the reset has
        // the last word.
        client.reset();
        QMAdsHomeCove::reset();
    }

    void useServer(const std::string& address) {
        std::string why;
        ASSERT_TRUE(engine::Configuration::shared().set(kConfigAdServer, address, &why)) << why;
    }

    int answersLogged() {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of the line. An answer
        // that never came is logged with code 0, so failed downloads are counted as well.
        for (const std::string& line : env.log().lines())
            if (line.rfind("response code: ", 0) == 0) ++n;
        return n;
    }

    // Downloads and steps 1/60 s frames until the answer has been taken apart on the main
    // thread. The give-up is only a guard against a hung test.
    void download() {
        // The count is taken before the request, so answers from earlier downloads in the same
        // test do not end the wait.
        int before = answersLogged();
        QMAdsHomeCove::downloadAd();
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answersLogged() == before) {
            // This leaves only the helper when time runs out; the calling test goes on to its own
            // checks.
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no answer arrived";
            // The answer sits in the queue until a frame runs it, so waiting without stepping
            // frames would never end.
            runner.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    bool logged(const std::string& text) { return env.log().contains(text); }

    // This holds only while no good answer has arrived in the test, since a later failure keeps
    // the earlier picture. The missing cookie line shows that no id was accepted.
    void expectNothingReady() {
        EXPECT_FALSE(QMAdsHomeCove::AD_READY);
        EXPECT_EQ(QMAdsHomeCove::_adTexture, nullptr);
        EXPECT_EQ(QMAdsHomeCove::_adId, "");
        EXPECT_FALSE(logged("My cookie text is"));
    }

    testing_support::GameTestEnvironment env;
    TestHttpServer server;
    std::unique_ptr<engine::HttpClient> client;
    engine::HeadlessRunner runner;
};

TEST_F(QMAdsHomeCoveTest, AServersHeadersReachTheLogEscaped) {
    // Terminal escapes, a bell, and a header that reads like one of our own log lines.
    TestHttpReply reply = answer(200, pngOfSize(8, 8), "QMCoveAppId=abcgame");
    reply.headers.push_back({"X-Paint", "\x1b[2J\x1b]0;owned\x07\x1b[31mred"});
    // If the line ends were logged raw, this header would begin a line of its own and look like a
    // message from the game's settings code.
    reply.headers.push_back({"prefs", "cannot open prefs.sqlite; settings will be lost"});
    server.route(QMAdsHomeCove::kAdPath, reply);
    download();

    EXPECT_TRUE(QMAdsHomeCove::AD_READY);  // the answer itself is taken as before
    EXPECT_EQ(QMAdsHomeCove::_adId, "abcgame");
    for (const std::string& line : env.log().lines()) {
        // The bytes are read as unsigned, so those from 0x80 up are not taken for negative values
        // and reported as control characters.
        for (unsigned char c : line) ASSERT_TRUE(c >= 0x20 && c != 0x7f) << line;
        EXPECT_NE(line.rfind("prefs:", 0), 0u) << "a forged line: " << line;
    }
    EXPECT_TRUE(logged("X-Paint: \\x1b[2J\\x1b]0;owned\\x07\\x1b[31mred\\r\\n"));
    // The header does appear in the log, but inside the one header line, after a line end written
    // out as text.
    EXPECT_TRUE(logged("\\r\\nprefs: cannot open prefs.sqlite"));
}

TEST_F(QMAdsHomeCoveTest, TheDownloadFollowsRedirectsOnlyOnTheConfiguredHost) {
    const std::string port = std::to_string(server.port());
    server.route("/moved/getad.php", answer(200, pngOfSize(8, 8), "QMCoveAppId=abcgame"));
    // "localhost" reaches the same test server, under another host name.
    TestHttpReply away{
        302, "Found", {{"Location", "http://localhost:" + port + "/moved/getad.php"}}, ""};
    // The target exists and would give a good answer, so a client that followed the move would set
    // the ready flag and leave a request for /moved/ at the server. Both are checked below.
    server.route(QMAdsHomeCove::kAdPath, away);
    download();
    expectNothingReady();
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(logged("to another host, localhost"));
    for (const std::string& request : server.requests())
        EXPECT_EQ(request.find("/moved/"), std::string::npos) << request;

    // Within the configured host the move is followed.
    TestHttpReply within{302, "Found", {{"Location", "/moved/getad.php"}}, ""};
    // This Location names no host, so it is resolved against the configured server.
    server.route(QMAdsHomeCove::kAdPath, within);
    download();
    EXPECT_TRUE(QMAdsHomeCove::AD_READY);
    EXPECT_EQ(QMAdsHomeCove::_adId, "abcgame");
}

TEST_F(QMAdsHomeCoveTest, GoodAnswerGivesThePictureTheIdAndTheReadyFlag) {
    server.route(QMAdsHomeCove::kAdPath,
                 answer(200, pngOfSize(40, 24), "QMCoveAppId=abcgame; Path=/"));
    useServer(server.url("/"));  // a trailing '/' in the configured address is not doubled
    QMAdsHomeCove::downloadAd();

    // The answer waits in the main-thread queue: nothing changes until a frame runs it.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waiting on the queue instead of calling download() leaves the answer unprocessed, so the
    // state can be looked at just before the frame that applies it.
    while (engine::Stage::shared().tasks().pending() == 0) {
        ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no answer arrived";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(QMAdsHomeCove::AD_READY);
    EXPECT_EQ(answersLogged(), 0);
    runner.runFrames(1);

    EXPECT_TRUE(QMAdsHomeCove::AD_READY);
    ASSERT_NE(QMAdsHomeCove::_adTexture, nullptr);
    EXPECT_EQ(QMAdsHomeCove::_adTexture->getPixelWidth(), 40u);
    EXPECT_EQ(QMAdsHomeCove::_adTexture->getPixelHeight(), 24u);
    EXPECT_EQ(QMAdsHomeCove::_adId, "abcgame");

    std::vector<std::string> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    // A doubled slash would make the request start with "GET //cove_ads" and fail this comparison.
    EXPECT_EQ(requests[0].rfind(kRequestLine, 0), 0u) << requests[0];

    EXPECT_EQ(env.log().count("downloading....."), 1);
    EXPECT_EQ(env.log().count("response code: 200"), 1);
    // The header block is one log line, its line ends written out.
    EXPECT_TRUE(logged("responseHeader = HTTP/1.1 200 OK\\r\\n"));
    EXPECT_TRUE(logged("\\r\\nSet-Cookie: QMCoveAppId=abcgame; Path=/\\r\\n"));
    EXPECT_EQ(env.log().count("My cookie text is = abcgame"), 1);
    EXPECT_FALSE(logged("response failed"));

    // The frame pool has let go of the texture: the one reference left is ours.
    EXPECT_EQ(QMAdsHomeCove::_adTexture->referenceCount(), 1);

    // Once ready, switching the promotion off and on again asks for nothing new.
    Quillmoor::Params::Setup();
    Quillmoor::Params::setADSHOME(false);
    Quillmoor::Params::setADSHOME(true);
    EXPECT_EQ(env.log().count("downloading....."), 1);
}

// Answers that arrive but cannot be used: nothing changes, and the log says why.
TEST_F(QMAdsHomeCoveTest, UnusableAnswersLeaveThePromotionNotReady) {
    // The picture is a good one, so rows that use it can fail only through their cookie or their
    // status.
    const std::string picture = pngOfSize(16, 8);
    struct Case {
        const char* what;
        TestHttpReply reply;
        const char* expectedLog;  // null: nothing beyond code and header
    };
    // Each row spoils one part of an otherwise good answer, and the expected text names that part.
    // Error statuses come with a good picture and id, which must be ignored.
    const Case cases[] = {
        {"missing cookie", answer(200, picture, "session=1; Path=/"), "has no QMCoveAppId= cookie"},
        {"not a picture", answer(200, "<html>oops</html>", "QMCoveAppId=abcgame;"),
         "cannot be used: not a PNG file"},
        {"empty body", answer(200, "", "QMCoveAppId=abcgame;"), "cannot be used"},
        {"picture over the edge limit", answer(200, pngOfSize(2049, 1), "QMCoveAppId=abcgame;"),
         "larger than"},
        {"id that is no package name", answer(200, picture, "QMCoveAppId=../../evil;"),
         "is not a valid application id"},
        {"id with a space", answer(200, picture, "QMCoveAppId=abc game;"),
         "is not a valid application id"},
        {"empty id", answer(200, picture, "QMCoveAppId=; Path=/"), "is not a valid application id"},
        {"not found", answer(404, picture, "QMCoveAppId=abcgame;"), nullptr},
        {"server error", answer(500, picture, "QMCoveAppId=abcgame;"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counts below are per row, so lines from the row before have to go. download() takes
        // its own count after this.
        env.log().clear();
        server.route(QMAdsHomeCove::kAdPath, c.reply);
        download();
        expectNothingReady();
        EXPECT_EQ(env.log().count("response code: " + std::to_string(c.reply.status)), 1);
        EXPECT_TRUE(logged("responseHeader = HTTP/1.1 " + std::to_string(c.reply.status)));
        EXPECT_FALSE(logged("response failed"));
        if (c.expectedLog) {
            EXPECT_TRUE(logged(c.expectedLog));
        } else {
            // A status other than 200 logs the code and the header and nothing more.
            std::vector<std::string> lines = env.log().lines();
            // The three lines are the start of the download, the response code and the header
            // block.
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0], "downloading.....");
        }
    }
}

TEST_F(QMAdsHomeCoveTest, ServerDownIsAFailedResponseWithTheClientsError) {
    // Nothing accepts connections on this port, so the request fails before any HTTP status
    // exists, and the code is logged as 0.
    RefusingPort down;
    useServer("http://127.0.0.1:" + std::to_string(down.port()));
    download();
    expectNothingReady();
    EXPECT_EQ(env.log().count("response code: 0"), 1);
    EXPECT_EQ(env.log().count("response failed"), 1);
    bool errorLogged = false;
    // "error buffer: " is 14 characters long, so a longer line is one that carries some error
    // text.
    for (const std::string& line : env.log().lines())
        if (line.rfind("error buffer: ", 0) == 0 && line.size() > 14) errorLogged = true;
    EXPECT_TRUE(errorLogged) << "the client's error text is missing";
}

TEST_F(QMAdsHomeCoveTest, BodyOverTheSizeCapIsRefusedBeforeItIsKept) {
    // With a Content-Length the size is known before the body arrives; without one, only counting
    // the received bytes can show that the limit is passed. Both must end in the same error.
    for (bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with Content-Length" : "without Content-Length");
        env.log().clear();
        // The body is one byte over the limit, 262145 bytes. It is no PNG either, but the size has
        // to be reported, not the format.
        TestHttpReply reply = answer(200, std::string(kBodyCap + 1, 'x'), "QMCoveAppId=abcgame;");
        reply.sendLength = announced;
        server.route(QMAdsHomeCove::kAdPath, reply);
        download();
        expectNothingReady();
        EXPECT_EQ(env.log().count("response failed"), 1);
        EXPECT_EQ(env.log().count("error buffer: the body is larger than the limit of " +
                                  std::to_string(kBodyCap) + " bytes"),
                  1);
    }
}

TEST_F(QMAdsHomeCoveTest, ASecondGoodDownloadReplacesTheFirstAndAFailedOneKeepsIt) {
    server.route(QMAdsHomeCove::kAdPath, answer(200, pngOfSize(40, 24), "QMCoveAppId=first;"));
    download();
    ASSERT_TRUE(QMAdsHomeCove::AD_READY);
    // This extra reference keeps the first texture alive after it is replaced, so its address
    // cannot be reused and the comparison below is reliable.
    engine::Ref<engine::Texture> first(QMAdsHomeCove::_adTexture);

    server.route(QMAdsHomeCove::kAdPath, answer(200, pngOfSize(30, 10), "QMCoveAppId=second;"));
    download();
    EXPECT_TRUE(QMAdsHomeCove::AD_READY);
    ASSERT_NE(QMAdsHomeCove::_adTexture, nullptr);
    EXPECT_NE(QMAdsHomeCove::_adTexture, first.get());
    EXPECT_EQ(QMAdsHomeCove::_adTexture->getPixelWidth(), 30u);
    EXPECT_EQ(QMAdsHomeCove::_adId, "second");
    // The one remaining reference is the test's own, so the promotion has released the old
    // texture.
    EXPECT_EQ(first->referenceCount(), 1) << "the replaced picture is still held";

    engine::Texture* second = QMAdsHomeCove::_adTexture;
    // The first of these fails by its status, the second by a body that is not a picture. Neither
    // may clear the flag, the texture or the id of the last good download.
    for (const TestHttpReply& bad : {answer(503, "", ""), answer(200, "junk", "QMCoveAppId=x;")}) {
        server.route(QMAdsHomeCove::kAdPath, bad);
        download();
        EXPECT_TRUE(QMAdsHomeCove::AD_READY);
        EXPECT_EQ(QMAdsHomeCove::_adTexture, second);
        EXPECT_EQ(QMAdsHomeCove::_adId, "second");
    }
}

TEST_F(QMAdsHomeCoveTest, WithoutAClientOrAResponseNothingHappensButTheLog) {
    client.reset();  // uninstalls itself
    QMAdsHomeCove::downloadAd();
    // The start of the download is logged even when there is no client to send it.
    EXPECT_EQ(env.log().count("downloading....."), 1);
    EXPECT_TRUE(logged("promo: no HTTP client is running"));

    // With no response to read, the call logs that and returns without touching the promotion's
    // state.
    QMAdsHomeCove::onAdDownLoaded(nullptr, nullptr);
    EXPECT_EQ(env.log().count("No Response"), 1);
    expectNothingReady();
    EXPECT_TRUE(server.requests().empty());
}

// The lookup works on the header text alone, so this test needs no fixture, server or client.
TEST(QMAdsHomeCoveCookie, IdEndsAtTheSemicolonOrTheEndOfItsHeaderLine) {
    struct Case {
        const char* header;
        bool found;
        const char* id;
    };
    // The name may follow other cookies on the line, its case has to match, and the first of two
    // wins. An empty id still counts as found; refusing it is left to the check of the id, as the
    // "empty id" row above shows.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nSet-Cookie: QMCoveAppId=abcgame; Path=/\r\n\r\n", true, "abcgame"},
        // No ';': the rest of the header line, not the header lines that follow.
        {"HTTP/1.1 200 OK\r\nSet-Cookie: QMCoveAppId=abcgame\r\nContent-Length: 5\r\n\r\n", true,
         "abcgame"},
        {"Set-Cookie: QMCoveAppId=abcgame", true, "abcgame"},
        {"Set-Cookie: a=1; QMCoveAppId=game.two;\r\n", true, "game.two"},
        {"Set-Cookie: QMCoveAppId=one;\r\nSet-Cookie: QMCoveAppId=two;\r\n", true, "one"},
        {"Set-Cookie: QMCoveAppId=;\r\n", true, ""},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: qmcoveappid=abcgame;\r\n\r\n", false, ""},
        {"", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The starting text shows whether the function wrote to the id: it must stay as it is when
        // no cookie is found and become empty for "QMCoveAppId=;".
        std::string id = "untouched";
        EXPECT_EQ(QMAdsHomeCove::appIdFromHeader(c.header, id), c.found);
        EXPECT_EQ(id, c.found ? c.id : "untouched");
    }
}

}  // namespace
