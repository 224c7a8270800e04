// Every text the game shows stands out from the pixels round its letters by at least 3:1, at
// the three screen classes, measured in rendered frames: the widget gallery page by page, the
// home screen's pages (the prize box ready, revealed and waiting), the match counting down and
// playing, the end of a won match, and the share picture's prize amount. On the same frames
// (the gallery aside) every text with a capital or a digit shows on at least kLeastRows pixel
// rows, on a 320-pixel-wide screen too, where small text is drawn taller; and the statistics
// page's period buttons stand out 3:1 from the page at their edge. The lowest figures of each
// screen are printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/assets/Files.h"
#include "engine/assets/Image.h"
#include "engine/core/Scene.h"
#include "engine/core/Stage.h"
#include "engine/render/Canvas.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "game/app/QMSceneUiGallery.h"
#include "game/match/QMSceneGame.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/QMStoreView.h"
#include "game/menu/QMTabPrize.h"
#include "game/menu/QMTabStatistics.h"
#include "game/progress/GameMode.h"
#include "game/progress/Params.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Share.h"
#include "game/ui/QMButtonTextSelected.h"
#include "support/GlRequirement.h"
#include "support/game/Readability.h"

namespace {

using testing_support::TextContrast;

constexpr double kLeast = 3.0;
// Pixel rows where a text shows (nearer its own light than the page's), capitals or digits
// included: body text at 0.6 shows on 8 rows at 320 pixels wide as laid out, on 9 or more
// drawn with its capitals at least 10 pixels tall.
constexpr int kLeastRows = 9;

// Whether a text has a capital or a digit, so that its rows are at least its capitals' height.
bool hasTallLetter(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

struct Size {
    const char* name;
    engine::Size pixels;
};

class Readability : public ::testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        menu_test::freshProcessState();
        engine::WallClock::setFixed(menu_test::kStart);
        stage = std::make_unique<testing_support::GameStage>(GetParam().pixels, 5);
        if (!stage->hasGl()) GTEST_SKIP() << "no offscreen GL here";
    }
    void TearDown() override {
        if (stage) {
            stage->newScene();
            stage->runFrames(1);
        }
        stage.reset();
        menu_test::freshProcessState();
        engine::WallClock::clearOverride();
    }

    // Measures what the last frame shows and keeps the screen's lowest figure. The gallery's
    // captions are a catalogue's small print (0.45, packed four to a row), so its pages are
    // held to the contrast only.
    void measure(const std::string& screen, bool heights = true) {
        engine::Image frame = stage->readPixels();
        ASSERT_FALSE(frame.empty());
        std::vector<TextContrast> texts =
            testing_support::measureTexts(engine::Stage::shared().getScene(), frame);
        record(screen, texts, heights);
    }
    void record(const std::string& screen, const std::vector<TextContrast>& texts,
                bool heights = true) {
        int measured = 0;
        for (const TextContrast& t : texts) {
            if (!t.measured) continue;
            ++measured;
            EXPECT_GE(t.ratio, kLeast) << screen << ": \"" << t.text << "\"";
            auto it = lowest.find(screen);
            if (it == lowest.end() || t.ratio < it->second.ratio) lowest[screen] = t;
            if (!heights || !hasTallLetter(t.text)) continue;
            EXPECT_GE(t.letterRows, kLeastRows) << screen << ": \"" << t.text << "\" is too short";
            auto low = shortest.find(screen);
            if (low == shortest.end() || t.letterRows < low->second.letterRows) shortest[screen] = t;
        }
        EXPECT_GT(measured, 0) << screen << ": no text was measured";
    }
    void show(engine::Scene* scene) {
        engine::Stage::shared().show(scene);
        stage->runFrames(1);
    }
    void clearScene() {
        stage->newScene();
        stage->runFrames(1);
    }

    // Each period button, chosen or not, against the page round it: the darkest of its edge
    // (up to six design points in from the art's box) against the page just outside.
    void periodButtonsStandOut() {
        engine::Image frame = stage->readPixels();
        QMTabStatistics* tab = QMTabStatistics::getInstance();
        ASSERT_NE(tab, nullptr);
        const int depth = std::max(2, int(6 * engine::Stage::shared().pointsToPixels()));
        for (QMButtonTextSelected* b : {tab->buttonToday, tab->buttonSevenDays, tab->buttonAllTime}) {
            ASSERT_NE(b, nullptr);
            engine::Node* edge = b->border ? static_cast<engine::Node*>(b->border) : b->background;
            const auto box = testing_support::pixelBox(testing_support::worldRect(edge), frame);
            const double ratio =
                testing_support::edgeContrast(frame, box[0], box[1], box[2], box[3], depth);
            EXPECT_GE(ratio, kLeast) << "the \"" << b->label->getString() << "\" button's edge";
            std::printf("edge     %-10s %-26s %5.2f:1\n", GetParam().name,
                        ("period button " + b->label->getString()).c_str(), ratio);
        }
    }

    std::unique_ptr<testing_support::GameStage> stage;
    std::map<std::string, TextContrast> lowest;
    std::map<std::string, TextContrast> shortest;
};

TEST_P(Readability, EveryTextStandsOutThreeToOneFromWhatIsRoundIt) {
    // The widget gallery, page by page, its pop-ups open.
    engine::Scene* scene = QMSceneUiGallery::createScene();
    ASSERT_NE(scene, nullptr);
    show(scene);
    auto* gallery = static_cast<QMSceneUiGallery*>(scene->getChildren().at(0));
    for (int page = 0; page < QMSceneUiGallery::PAGE_COUNT; ++page) {
        gallery->showPage(page);
        stage->runSeconds(0.6);
        measure("gallery page " + std::to_string(page + 1), false);
    }
    clearScene();

    // The home screen's pages.
    stage->env().store().setBool("QMEUBOX_SHOWN", true);
    stage->env().store().setInt(Quillmoor::Coins::kCoinsKey, 40);
    Quillmoor::Coins::_setupDone = false;
    scene = QMSceneMenu::createScene();
    show(scene);
    auto* menu = static_cast<QMSceneMenu*>(scene->getChildren().at(0));
    QMTabManager* pager = menu->getTabManager();
    const std::pair<QM_TAB_TYPE, const char*> pages[] = {
        {QM_TAB_MAIN, "main"},
        {QM_TAB_STATISTICS, "statistics"},
        {QM_TAB_SETTING, "settings"},
        {QM_TAB_PROMOTION, "promotion"},
        {QM_TAB_STORE, "store"}};
    for (const auto& [type, name] : pages) {
        pager->gotoTab(type, false);
        stage->runSeconds(0.5);
        measure(std::string("home ") + name);
        if (type == QM_TAB_STATISTICS) periodButtonsStandOut();
    }
    // A locked rock: its price in gold, BUY disabled (40 coins are too few).
    QMStoreView::getInstance()->next();
    stage->runSeconds(0.5);
    measure("home store, locked rock");

    pager->gotoTab(QM_TAB_PRIZE, false);
    stage->runSeconds(1.0);  // the blinking "TAP TO OPEN" at its full strength
    measure("prize ready");
    QMTabPrize::getInstance()->onPrizeBoxTap();
    stage->runSeconds(2.5);  // the reveal, the burst and the count are over
    measure("prize revealed");
    QMTabPrize::getInstance()->onXTap();
    stage->runSeconds(0.5);
    measure("prize waiting");
    clearScene();

    // The match: the countdown's first digit at its full size, then play.
    Quillmoor::Params::setGAMEMODE(SINGLE);
    scene = QMSceneGame::createScene();
    ASSERT_NE(scene, nullptr);
    show(scene);
    auto* match = static_cast<QMSceneGame*>(scene->getChildren().at(0));
    stage->runSeconds(1.43);
    ASSERT_FLOAT_EQ(match->getCounterLabel()->getScale(), 1.0f);
    measure("match countdown");
    stage->runSeconds(1.7);
    measure("match playing");
    match->endGameModeSingle(true, 1234);
    stage->runSeconds(3);
    measure("match won");
    clearScene();

    // The share picture of a prize: the gold amount on the white card.
    Quillmoor::Share* share = Quillmoor::Share::getInstance();
    share->prepareSharingPrize(COINS_10);
    for (int i = 0; i < 30 && !share->isShareAllowed(); ++i) {
        engine::Canvas::waitForSaves();
        stage->runFrames(1);
    }
    ASSERT_TRUE(share->isShareAllowed());
    std::ifstream in(engine::Files::shared().getDataDir() + "snapshot.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Image card;
    std::string error;
    ASSERT_TRUE(card.decodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &error))
        << error;
    const float s = engine::Stage::shared().getArtScale();
    // The amount sits 15 points under the card's middle; its box, some 40 x 36 points.
    const int cx = int(card.width()) / 2, cy = int(card.height()) / 2 + int(15 * s);
    TextContrast amount = testing_support::measureBox(
        card, cx - int(20 * s), cy - int(18 * s), cx + int(20 * s), cy + int(18 * s),
        QMColorManager::getColor3B(QMCOLOR_COINS), std::max(1, int(s)));
    ASSERT_TRUE(amount.measured);
    amount.text = "10";
    record("share picture, prize", {amount});

    for (const auto& [screen, t] : lowest)
        std::printf("contrast %-10s %-26s lowest %5.2f:1 (\"%s\")\n", GetParam().name,
                    screen.c_str(), t.ratio, t.text.substr(0, 24).c_str());
    for (const auto& [screen, t] : shortest)
        std::printf("height   %-10s %-26s least %3d rows (\"%s\")\n", GetParam().name,
                    screen.c_str(), t.letterRows, t.text.substr(0, 24).c_str());
}

INSTANTIATE_TEST_SUITE_P(ScreenClasses, Readability,
                         ::testing::Values(Size{"320x480", {320, 480}},
                                           Size{"720x1280", {720, 1280}},
                                           Size{"1080x1920", {1080, 1920}}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             std::replace(n.begin(), n.end(), 'x', '_');
                             return "Frame" + n;
                         });

}  // namespace
