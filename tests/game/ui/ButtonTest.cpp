// The button family: elements and their colours, z-orders and sizes, the
// pressed looks and the click, disabling, the on/off and choice looks, the
// touch area, and the icon's attention bounce, on the real art.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sheets.h"
#include "engine/services/NullAudioEngine.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Params.h"
#include "game/progress/QMSoundManager.h"
#include "game/ui/QMButtonPlay.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonText.h"
#include "game/ui/QMButtonTextOnOff.h"
#include "game/ui/QMButtonTextSelected.h"
#include "game/ui/QMFocusRing.h"
#include "support/game/GameStage.h"

using testing_support::GameStage;

namespace {

// Joins the node's RGB colour and its opacity into one value, so a single comparison with a
// palette entry also catches a wrong alpha. The node must not be null.
engine::Color4B drawn(const engine::Node* n) {
    return {n->getColor(), n->getOpacity()};
}
// Expected colours come from the same palette the game uses, so changing a shade there leaves
// these tests valid. What they pin is which entry each part of a button takes.
engine::Color4B palette(QMColor c) {
    return QMColorManager::getColor4B(c);
}

// Gives each test a running scene and an audio engine that records its calls instead of playing
// them, which lets clicks be counted from the log.
class ButtonTest : public ::testing::Test {
  protected:
    // The sound manager is a singleton that can outlive a test. Any existing one is deleted before
    // the recording engine is installed, so a manager created during the test starts with this
    // engine in place. Deleting null is harmless when there is none.
    void SetUp() override {
        delete QMSoundManager::existingInstance();
        engine::AudioEngine::install(&audio);
        scene = stage.newScene();
        stage.runFrames(1);
    }
    // The installed engine is a member of this fixture, so the global pointer to it has to be
    // cleared before the fixture is destroyed. The sound manager goes first, while the engine is
    // still installed.
    void TearDown() override {
        delete QMSoundManager::existingInstance();
        engine::AudioEngine::install(nullptr);
    }
    // Returns the button with its own type, so creating, placing and keeping it fits in one
    // expression. Buttons added without a position share (160, 200), and the unknown-icon test
    // touches exactly that point. Overlapping does not matter here, because the tests call the
    // buttons directly instead of sending touches through the scene.
    template <typename B>
    B* add(B* button, engine::Vec2 at = {160, 200}) {
        button->setPosition(at);
        scene->addChild(button);
        return button;
    }
    // Counts the recorded calls that begin with the click sound's name. rfind with position 0 can
    // match just at the start, so whatever follows the file name in the call is ignored. The count
    // runs from the start of the test or from the last clearCalls().
    int clicks() const {
        int n = 0;
        for (const std::string& c : audio.calls())
            if (c.rfind("playSound buttonclick.mp3", 0) == 0) ++n;
        return n;
    }

    // Declared before the stage, so it is destroyed after it: members go in reverse order, and the
    // recorder outlives the scenes and buttons that may have used it.
    engine::NullAudioEngine audio;
    GameStage stage;
    engine::Scene* scene = nullptr;
};

// The face, the outline 3 points wider on each side and the hidden
// highlight over everything, as every outlined button builds them.
void expectOutlinedFace(const QMButton* button, const engine::NineSliceSprite* background,
                        const engine::NineSliceSprite* border,
                        const engine::NineSliceSprite* highlight, engine::Size size,
                        const std::string& faceFrame) {
    // The helper runs for several buttons and both shapes, and the frame name in the trace tells
    // which shape failed.
    SCOPED_TRACE(faceFrame);
    EXPECT_EQ(button->getContentSize(), size);
    EXPECT_EQ(background->getContentSize(), size);
    // A 150 x 60 button gets a 156 x 66 outline: 3 points on the left and right make 6, and the
    // same goes for top and bottom.
    EXPECT_EQ(border->getContentSize(), engine::Size(size.width + 6, size.height + 6));
    EXPECT_EQ(highlight->getContentSize(), engine::Size(size.width + 6, size.height + 6));
    EXPECT_EQ(background->getZOrder(), 10);
    EXPECT_EQ(border->getZOrder(), 9);
    EXPECT_EQ(highlight->getZOrder(), 20);
    EXPECT_EQ(drawn(border), palette(QMCOLOR_BUTTON_OUTLINE));
    EXPECT_EQ(drawn(highlight), palette(QMCOLOR_BUTTON_HIGHLIGHT));
    // The alpha is also pinned as a number, because the comparison with the palette would still
    // pass if the palette entry itself became opaque and hid the face.
    EXPECT_EQ(drawn(highlight).a, 55);
    EXPECT_FALSE(highlight->isVisible());
    auto* frame = engine::Sheets::shared().find(faceFrame);
    // Stops here if the picture is missing from the sheets; otherwise three sprites without a
    // frame would compare equal to null and pass. ASSERT leaves just this helper, and the calling
    // test goes on.
    ASSERT_NE(frame, nullptr);
    for (const engine::NineSliceSprite* n : {background, border, highlight}) {
        EXPECT_EQ(n->getFrame(), frame);
        EXPECT_EQ(n->getPosition(), engine::Vec2(0, 0));
    }
}

TEST_F(ButtonTest, OutlinedButtonsBuildTheirFaceOutlineHighlightAndContent) {
    // Both face pictures go through the same checks, since the shape flag may change the picture
    // but not the sizes, colours or z-orders.
    for (bool firstShape : {true, false}) {
        std::string face = firstShape ? "qm_btn_bg_1.png" : "qm_btn_bg_2.png";

        QMButtonPlay* play = add(QMButtonPlay::createWithParams({150, 60}, firstShape));
        expectOutlinedFace(play, play->background, play->border, play->highlight, {150, 60}, face);
        EXPECT_EQ(drawn(play->background), palette(QMCOLOR_BUTTON_FACE));
        EXPECT_EQ(play->icon->getFrame(),
                  engine::Sheets::shared().find("qm_btn_play.png"));
        // 15 puts the content between the face at 10 and the highlight at 20, so a press lights up
        // the icon or text together with the face.
        EXPECT_EQ(play->icon->getZOrder(), 15);
        EXPECT_EQ(drawn(play->icon), palette(QMCOLOR_BUTTON_TEXT));

        QMButtonText* text = add(QMButtonText::createWithText("RESUME", {180, 50}, firstShape));
        expectOutlinedFace(text, text->background, text->border, text->highlight, {180, 50}, face);
        EXPECT_EQ(drawn(text->background), palette(QMCOLOR_BUTTON_FACE));
        EXPECT_EQ(text->label->getString(), "RESUME");
        EXPECT_EQ(text->label->getZOrder(), 15);
        EXPECT_EQ(text->label->getHorizontalAlignment(), engine::TextHAlignment::Center);
        EXPECT_EQ(drawn(text->label), palette(QMCOLOR_BUTTON_TEXT));
        EXPECT_FLOAT_EQ(text->label->getScale(), 1.0f);
        EXPECT_TRUE(text->label->hasFont());

        QMButtonTextOnOff* toggle = add(QMButtonTextOnOff::createWithText(
            "SOUND: ON", "SOUND: OFF", {240, 50}, true, firstShape));
        expectOutlinedFace(toggle, toggle->background, toggle->border, toggle->highlight, {240, 50},
                           face);
        EXPECT_EQ(toggle->label->getZOrder(), 15);
    }
}

// The keyboard focus's ring: built the first time, behind the face and the
// outline, a band of the face's yellow in a black line round what the
// button shows; the pressed look stays the button's own.
TEST_F(ButtonTest, TheFocusRingGoesRoundEveryKindOfButtonBehindIt) {
    // The expected width is what can be seen, not the content size. The 80-point text button gains
    // 6 for its outline and loses 8, which leaves 78; the 150-point play button gains 6 and loses
    // 4, which leaves 152.
    struct Case {
        QMButton* button;
        float shown;  // points the button shows across: its outline's outer edge
    } cases[] = {
        {add(QMButtonText::createWithText("OK", {80, 40}, true)), 80 + 6 - 8},
        {add(QMButtonPlay::createWithParams({150, 60}, false)), 150 + 6 - 4},
        {add(QMButtonTextSelected::createWithText("TODAY", {70, 30}, false, false)), 70 - 4},
        {add(QMButtonSmallIcons::createWithButtonType(ICON_HOME)), 43.5f},
    };
    // Both thicknesses count twice, once on the left and once on the right, as the comparison
    // below is of full widths.
    const float ring = 2 * (QMFocusRing::kBand + QMFocusRing::kOutline);
    for (const Case& c : cases) {
        EXPECT_EQ(c.button->getChildByName(QMFocusRing::kName), nullptr) << "built when needed";
        c.button->setFocused(true);
        EXPECT_TRUE(c.button->isFocused());
        engine::Node* r = c.button->getChildByName(QMFocusRing::kName);
        ASSERT_NE(r, nullptr);
        // 9 is the outline's z-order on the text and play buttons, so anything lower is covered by
        // both outline and face and shows just where it sticks out past them.
        EXPECT_LT(r->getZOrder(), 9) << "behind the outline and the face";
        // The two children are read by index below, so the count has to be certain first. The
        // order matters too: the black piece comes first and the yellow band second, lying over
        // it.
        ASSERT_EQ(r->getChildren().size(), 2u);
        const engine::Node* outer = r->getChildren()[0];
        const engine::Node* band = r->getChildren()[1];
        EXPECT_EQ(drawn(outer), palette(QMCOLOR_BUTTON_OUTLINE));
        EXPECT_EQ(drawn(band), palette(QMCOLOR_BUTTON_FACE));
        // What each piece shows across, its picture's transparent edge aside.
        auto across = [](const engine::Node* n, float edge) {
            // The content width is unscaled, so the scale is applied before the transparent edge
            // is taken off both sides.
            return n->getContentSize().width * n->getScaleX() - 2 * edge;
        };
        const bool icon = dynamic_cast<QMButtonSmallIcons*>(c.button) != nullptr;
        // On icon buttons the ring's pieces are measured as scaled pictures, so their 4-point edge
        // scales with them. For the other kinds the edge counts as 4 points whatever the size.
        const float edge = icon ? 4 * outer->getScaleX() : 4;
        // The outer piece exceeds the band by kOutline on each side, and that difference is the
        // black line that remains visible round the yellow.
        EXPECT_NEAR(across(outer, edge), c.shown + ring, 0.01f);
        EXPECT_NEAR(across(band, icon ? 4 * band->getScaleX() : 4),
                    c.shown + 2 * QMFocusRing::kBand, 0.01f);
        c.button->setFocused(false);
        EXPECT_FALSE(c.button->isFocused());
        // Losing the focus hides the ring but keeps the node, which is why the pointer taken above
        // can still be read here.
        EXPECT_FALSE(r->isVisible());
    }
}

TEST_F(ButtonTest, PressingShowsTheHighlightAndClicksEveryTime) {
    QMButtonText* text = add(QMButtonText::createWithText("OK", {80, 40}, true));
    QMButtonPlay* play = add(QMButtonPlay::createWithParams({150, 60}, true));
    QMButtonTextOnOff* toggle =
        add(QMButtonTextOnOff::createWithText("ON", "OFF", {240, 50}, true, true));
    QMButtonSmallIcons* icon = add(QMButtonSmallIcons::createWithButtonType(ICON_HOME));
    // Pairs each button with its own highlight and face, because the concrete classes hold those
    // members and the loop sees the buttons through their base type.
    struct Case {
        QMButton* button;
        engine::Node* highlight;
        engine::Node* face;
    } cases[] = {{text, text->highlight, text->background},
                 {play, play->highlight, play->background},
                 {toggle, toggle->highlight, toggle->background},
                 {icon, icon->highlight, icon->background}};
    for (const Case& c : cases) {
        // Starts the count again for each button, so the expected 0 and 2 clicks do not include
        // those of the button before.
        audio.clearCalls();
        engine::Color4B face = drawn(c.face);
        // Releasing a button that was never pressed changes nothing.
        c.button->unselect();
        EXPECT_FALSE(c.highlight->isVisible());
        EXPECT_FALSE(c.button->isSelected());
        EXPECT_EQ(clicks(), 0);

        // Two presses without a release between them: select() plays the sound on each call, even
        // when the button is already pressed, so the count reaches 2.
        c.button->select();
        c.button->select();
        EXPECT_TRUE(c.button->isSelected());
        EXPECT_TRUE(c.highlight->isVisible());
        EXPECT_EQ(clicks(), 2);
        EXPECT_EQ(drawn(c.face), face);

        // One release undoes both presses, so presses are not counted up. It is also silent: the
        // click count stays at 2.
        c.button->unselect();
        EXPECT_FALSE(c.button->isSelected());
        EXPECT_FALSE(c.highlight->isVisible());
        EXPECT_EQ(clicks(), 2);
    }
}

// Being disabled shows in canTap() and in the grey face, but select() does not look at it. Code
// that must respect the flag has to ask canTap() before it presses.
TEST_F(ButtonTest, DisabledTextButtonIsGreyButStillPressesWhenAScenePressesIt) {
    QMButtonText* buy = add(QMButtonText::createWithText("BUY", {100, 40}, true));
    EXPECT_TRUE(buy->isEnabled());
    EXPECT_TRUE(buy->canTap());
    buy->disable();
    EXPECT_FALSE(buy->isEnabled());
    EXPECT_FALSE(buy->canTap());
    EXPECT_EQ(drawn(buy->background), palette(QMCOLOR_BUTTON_FACE_DISABLED));
    // Disabling repaints the face alone; the label keeps its normal text colour.
    EXPECT_EQ(drawn(buy->label), palette(QMCOLOR_BUTTON_TEXT));

    buy->select();
    EXPECT_TRUE(buy->highlight->isVisible());
    EXPECT_EQ(clicks(), 1);
    buy->unselect();

    // Enabling has to paint the normal face back as well as reset the flag, or the button would
    // work while still looking grey.
    buy->enable();
    EXPECT_TRUE(buy->canTap());
    EXPECT_EQ(drawn(buy->background), palette(QMCOLOR_BUTTON_FACE));

    // Other buttons only remember the flag; their look stays.
    QMButtonSmallIcons* share = add(QMButtonSmallIcons::createWithButtonType(ICON_SHARE));
    share->disable();
    EXPECT_FALSE(share->canTap());
    EXPECT_EQ(drawn(share->background), palette(QMCOLOR_BUTTON_FACE));
}

TEST_F(ButtonTest, ChangeColorsPaintsFaceBorderLabelAndHighlightInThatOrder) {
    QMButtonText* b = add(QMButtonText::createWithText("PLAY AGAIN", {160, 50}, true));
    // Every number differs, alphas included, so two swapped arguments or a part painted with its
    // neighbour's colour cannot pass unnoticed.
    const engine::Color4B face{1, 2, 3, 40}, border{4, 5, 6, 50}, label{7, 8, 9, 60},
        light{10, 11, 12, 70};
    b->changeColors(face, border, label, light);
    EXPECT_EQ(drawn(b->background), face);
    EXPECT_EQ(drawn(b->border), border);
    EXPECT_EQ(drawn(b->label), label);
    EXPECT_EQ(drawn(b->highlight), light);
}

TEST_F(ButtonTest, OnOffButtonShowsTheTextAndFaceOfItsState) {
    // Starts in the off state, so the first step below is a real change and not a repeat of what
    // the factory set up.
    QMButtonTextOnOff* off =
        add(QMButtonTextOnOff::createWithText("SOUND: ON", "SOUND: OFF", {240, 50}, false, true));
    EXPECT_FALSE(off->isOn());
    EXPECT_EQ(off->label->getString(), "SOUND: OFF");
    EXPECT_EQ(drawn(off->background), palette(QMCOLOR_BUTTON_FACE_OFF));

    // The repeated true checks that setting the current state again leaves text and face as they
    // are; the last step goes back to off.
    struct Step {
        bool on;
        const char* text;
        QMColor face;
    } steps[] = {{true, "SOUND: ON", QMCOLOR_BUTTON_FACE},
                 {true, "SOUND: ON", QMCOLOR_BUTTON_FACE},
                 {false, "SOUND: OFF", QMCOLOR_BUTTON_FACE_OFF}};
    for (const Step& s : steps) {
        off->setOn(s.on);
        EXPECT_EQ(off->isOn(), s.on);
        EXPECT_EQ(off->label->getString(), s.text);
        EXPECT_EQ(drawn(off->background), palette(s.face));
        EXPECT_EQ(drawn(off->label), palette(QMCOLOR_BUTTON_TEXT));
        // Pressing lays the highlight over the state's face without repainting it.
        off->select();
        EXPECT_EQ(drawn(off->background), palette(s.face));
        off->unselect();
        // A press and release does not flip the state. Whoever handles the tap has to call setOn()
        // with the new value.
        EXPECT_EQ(off->label->getString(), s.text);
    }

    // The opposite starting state with the other shape: text and face must be right from creation,
    // before any setOn() call.
    QMButtonTextOnOff* on =
        add(QMButtonTextOnOff::createWithText("MUSIC: ON", "MUSIC: OFF", {240, 50}, true, false));
    EXPECT_TRUE(on->isOn());
    EXPECT_EQ(on->label->getString(), "MUSIC: ON");
    EXPECT_EQ(drawn(on->background), palette(QMCOLOR_BUTTON_FACE));
}

TEST_F(ButtonTest, ChoiceButtonPaintsNotChosenChosenAndPressed) {
    QMButtonTextSelected* b =
        add(QMButtonTextSelected::createWithText("7 DAYS", {70, 30}, false, false));
    // Unlike the outlined buttons' labels, which stay at scale 1, this label is drawn at 0.6,
    // while the button and its face keep the 70 x 30 that was asked for.
    EXPECT_EQ(b->getContentSize(), engine::Size(70, 30));
    EXPECT_EQ(b->background->getContentSize(), engine::Size(70, 30));
    EXPECT_EQ(b->background->getFrame(),
              engine::Sheets::shared().find("qm_btn_bg_2.png"));
    EXPECT_FLOAT_EQ(b->label->getScale(), 0.6f);
    EXPECT_EQ(b->background->getZOrder(), 10);
    EXPECT_EQ(b->label->getZOrder(), 15);
    // The face, the game's black rim under it (3 points each side) and the label; no highlight.
    EXPECT_EQ(b->getChildCount(), 3u);
    ASSERT_NE(b->border, nullptr);
    EXPECT_EQ(b->border->getContentSize(), engine::Size(76, 36));
    EXPECT_LT(b->border->getZOrder(), b->background->getZOrder());

    // All four combinations of the two flags. The last two rows expect the same colours, since the
    // pressed look wins over chosen and not chosen alike.
    struct Case {
        bool chosen;
        bool pressed;
        QMColor face, label;
    } cases[] = {
        {false, false, QMCOLOR_UNSELECTED_FACE, QMCOLOR_UNSELECTED_TEXT},
        {true, false, QMCOLOR_SELECTED_FACE, QMCOLOR_SELECTED_TEXT},
        {false, true, QMCOLOR_PRESSED_FACE, QMCOLOR_PRESSED_TEXT},
        {true, true, QMCOLOR_PRESSED_FACE, QMCOLOR_PRESSED_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chosen " << c.chosen << " pressed " << c.pressed);
        b->setSelected(c.chosen);
        if (c.pressed) b->select();
        // Mind the names: isSelected() tells whether the button is pressed, while setSelected()
        // stores whether it is the chosen one. In the second row the button is chosen and
        // isSelected() is still false.
        EXPECT_EQ(b->isSelected(), c.pressed);
        EXPECT_EQ(drawn(b->background), palette(c.face));
        EXPECT_EQ(drawn(b->label), palette(c.label));
        // The rim keeps the outline colour in all states; just the face and the label are
        // repainted.
        EXPECT_EQ(drawn(b->border), palette(QMCOLOR_BUTTON_OUTLINE));
        // Releasing goes back to the chosen state's look.
        b->unselect();
        EXPECT_EQ(drawn(b->background),
                  palette(c.chosen ? QMCOLOR_SELECTED_FACE : QMCOLOR_UNSELECTED_FACE));
        EXPECT_EQ(drawn(b->label),
                  palette(c.chosen ? QMCOLOR_SELECTED_TEXT : QMCOLOR_UNSELECTED_TEXT));
    }
    // Two of the four rows press the button, so two clicks are expected. Neither setSelected() nor
    // the extra release in the unpressed rows makes a sound.
    EXPECT_EQ(clicks(), 2);

    // A button created as chosen shows the chosen face at once, without a call to setSelected().
    QMButtonTextSelected* chosen =
        add(QMButtonTextSelected::createWithText("TODAY", {70, 30}, true, true));
    EXPECT_EQ(drawn(chosen->background), palette(QMCOLOR_SELECTED_FACE));
}

TEST_F(ButtonTest, EveryIconTypeShowsItsPictureInsideTheBorder) {
    // Indexed by the icon type's number, so the order here must follow the enum, and a new type
    // needs its picture at the same index. The two arrow types share one picture, and the left one
    // is told apart by being flipped.
    const char* expected[QMButtonSmallIcons::kTypeCount] = {
        "qm_btn_ach.png",   "qm_btn_lb.png",    "qm_btn_settings.png", "qm_btn_rate.png",
        "qm_btn_shop.png",  "qm_btn_close.png", "qm_btn_home.png",     "qm_btn_tutorial.png",
        "qm_btn_info.png",  "qm_btn_fb.png",    "qm_btn_arrow.png",    "qm_btn_arrow.png",
        "qm_btn_share.png", "qm_btn_video.png", "qm_btn_gift.png",     "qm_btn_pause.png"};
    auto& frames = engine::Sheets::shared();
    for (int i = 0; i < QMButtonSmallIcons::kTypeCount; ++i) {
        auto type = static_cast<QMBUTTON_SMALL_ICONS_TYPE>(i);
        SCOPED_TRACE(expected[i]);
        QMButtonSmallIcons* b = add(QMButtonSmallIcons::createWithButtonType(type));
        EXPECT_EQ(b->getType(), type);
        // Checked first so that the next comparison cannot pass with a missing picture on both
        // sides.
        ASSERT_NE(frames.find(expected[i]), nullptr);
        EXPECT_EQ(b->icon->getFrame(), frames.find(expected[i]));
        EXPECT_EQ(b->icon->isFlippedX(), type == ICON_ARROW_LEFT);
        EXPECT_EQ(b->background->getFrame(), frames.find("qm_btn_bg_1.png"));
        EXPECT_EQ(b->highlight->getFrame(), frames.find("qm_btn_bg_1.png"));
        EXPECT_EQ(b->border->getFrame(), frames.find("qm_btn_br_1.png"));
        // An icon button is as large as its border picture, whereas an outlined button's size is
        // that of its face. Layout code that uses the content size sees this difference.
        EXPECT_EQ(b->getContentSize(), b->border->getContentSize());
        EXPECT_EQ(b->background->getZOrder(), 10);
        EXPECT_EQ(b->icon->getZOrder(), 15);
        // Here the border lies over the face and the icon, at 16 against 10 and 15, and still
        // under the highlight. The outlined buttons have theirs behind the face, at 9.
        EXPECT_EQ(b->border->getZOrder(), 16);
        EXPECT_EQ(b->highlight->getZOrder(), 20);
        EXPECT_EQ(drawn(b->background), palette(QMCOLOR_BUTTON_FACE));
        EXPECT_EQ(drawn(b->icon), palette(QMCOLOR_BUTTON_TEXT));
        EXPECT_EQ(drawn(b->border), palette(QMCOLOR_BUTTON_OUTLINE));
        EXPECT_EQ(drawn(b->highlight), palette(QMCOLOR_BUTTON_HIGHLIGHT));
        EXPECT_FALSE(b->highlight->isVisible());
        EXPECT_FALSE(b->isAnimating());
    }
}

TEST_F(ButtonTest, UnknownIconTypeGivesAnEmptyIconAndSaysSo) {
    // One below the first type, one past the last and one far beyond it, so both ends of the range
    // check are covered.
    for (int bad : {-1, QMButtonSmallIcons::kTypeCount, 99}) {
        auto type = static_cast<QMBUTTON_SMALL_ICONS_TYPE>(bad);
        QMButtonSmallIcons* b = add(QMButtonSmallIcons::createWithButtonType(type));
        ASSERT_NE(b, nullptr) << bad;
        // The icon sprite itself exists and merely has no picture, so code that reaches for the
        // icon does not meet a null pointer.
        EXPECT_EQ(b->icon->getFrame(), nullptr) << bad;
        EXPECT_EQ(std::string(QMButtonSmallIcons::iconFrameName(type)), "");
        EXPECT_TRUE(stage.env().log().contains("QMButtonSmallIcons: type " + std::to_string(bad) +
                                               " is not an icon button type"));
        // The face, border and touch area are there all the same.
        EXPECT_TRUE(b->isTouchInside({160, 200}));
    }
}

TEST_F(ButtonTest, IconShapeSettingPicksTheFaceAndBorderPictures) {
    auto& frames = engine::Sheets::shared();
    // Setting -1 is expected to give the same pictures as 0, so an unset or negative value still
    // yields a complete button.
    struct Case {
        int setting;
        const char* face;
        const char* border;
    } cases[] = {{-1, "qm_btn_bg_0.png", "qm_btn_br_0.png"},
                 {0, "qm_btn_bg_0.png", "qm_btn_br_0.png"},
                 {1, "qm_btn_bg_1.png", "qm_btn_br_1.png"}};
    // The setting is global and outlives the test. The icon type test expects the shape 1 pictures
    // without setting anything, so a value left behind here could break it. The checks in between
    // are EXPECT, not ASSERT, because an early return would skip the line that puts the value
    // back.
    const int saved = Quillmoor::Params::BUTTON_SMALL_ICONS_SHAPE;
    for (const Case& c : cases) {
        Quillmoor::Params::BUTTON_SMALL_ICONS_SHAPE = c.setting;
        QMButtonSmallIcons* b = add(QMButtonSmallIcons::createWithButtonType(ICON_CLOSE));
        EXPECT_EQ(b->background->getFrame(), frames.find(c.face))
            << c.setting;
        EXPECT_EQ(b->border->getFrame(), frames.find(c.border)) << c.setting;
    }
    // A button keeps the pictures of the moment it was built.
    Quillmoor::Params::BUTTON_SMALL_ICONS_SHAPE = 1;
    QMButtonSmallIcons* built = add(QMButtonSmallIcons::createWithButtonType(ICON_CLOSE));
    // Changed after the button was built: the pictures are picked once, at creation, so existing
    // buttons do not follow the setting.
    Quillmoor::Params::BUTTON_SMALL_ICONS_SHAPE = 0;
    EXPECT_EQ(built->border->getFrame(), frames.find("qm_btn_br_1.png"));
    Quillmoor::Params::BUTTON_SMALL_ICONS_SHAPE = saved;
}

TEST_F(ButtonTest, TouchAreaIsTheFaceCentredOnTheButton) {
    // Inside a moved and scaled parent, as a pop-up's content is while it slides in.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(40, 10);
    parent->setScale(0.5f);
    scene->addChild(parent);
    // The parent maps (200, 300) to 40 + 200 * 0.5 = 140 and 10 + 300 * 0.5 = 160. The 180 x 50
    // face shrinks to 90 x 25, so it covers x from 95 to 185 and y from 147.5 to 172.5. The second
    // and third cases lie exactly on two corners, which count as hits; 186, 173.5 and 94 are one
    // point outside.
    QMButtonText* b = QMButtonText::createWithText("RESUME", {180, 50}, true);
    b->setPosition(200, 300);  // (140, 160) on screen, face 90 x 25 there
    parent->addChild(b);
    struct Case {
        engine::Vec2 at;
        bool hit;
    } cases[] = {{{140, 160}, true},  {{185, 172.5f}, true},  {{95, 147.5f}, true},
                 {{186, 160}, false}, {{140, 173.5f}, false}, {{94, 160}, false},
                 {{240, 310}, false}};  // where it would be without the parent
    for (const Case& c : cases)
        EXPECT_EQ(b->isTouchInside(c.at), c.hit) << c.at.x << ", " << c.at.y;

    // The outline around the face is not part of the area.
    QMButtonSmallIcons* icon = add(QMButtonSmallIcons::createWithButtonType(ICON_PAUSE), {50, 50});
    // Measured from the face and not from the content size, which on an icon button is that of the
    // larger border.
    engine::Size face = icon->background->getContentSize();
    EXPECT_TRUE(icon->isTouchInside({50 + face.width * 0.5f, 50}));
    EXPECT_FALSE(icon->isTouchInside({50 + face.width * 0.5f + 1, 50}));

    // Hidden buttons, and buttons of hidden parents, are never touched.
    parent->setVisible(false);
    // The button's own visible flag is still set here, so the check has to look at the parents
    // too. The same point was a hit before the parent was hidden.
    EXPECT_FALSE(b->isTouchInside({140, 160}));
    icon->setVisible(false);
    EXPECT_FALSE(icon->isTouchInside({50, 50}));
}

class AttentionTest : public ButtonTest {
  protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // A skip inside the base SetUp() returns from that function alone, so it has to be asked
        // for here before the scene is used.
        if (IsSkipped()) return;
        button = add(QMButtonSmallIcons::createWithButtonType(ICON_VIDEO));
    }
    // Starts the bounce and the frame count together, so the numbers given to scaleAt() are
    // measured from this call.
    void start() {
        button->animStart();
        _frames = 0;
    }
    // The icon's scale `frame` frames after the last start().
    float scaleAt(int frame) {
        // Runs just the frames still missing since the last question. After one start(), frames
        // therefore have to be asked for in rising order, as time cannot go back.
        stage.runFrames(frame - _frames);
        _frames = frame;
        return button->icon->getScale();
    }
    QMButtonSmallIcons* button = nullptr;

  private:
    int _frames = 0;
};

// At 60 frames a second 0.05 s is 3 frames, so one round is 3 + 3 + 6 + 3 + 3 + 60 = 78 frames.
// Frame 81 is the first peak of the second round, 93 its second peak (78 + 15), and 159 the first
// peak of the third (156 + 3).
TEST_F(AttentionTest, DoubleBounceRepeatsEveryOnePointThreeSeconds) {
    start();
    EXPECT_TRUE(button->isAnimating());
    // Up in 0.05 s, down in 0.05 s, 0.1 s rest, the same bump again, 1 s rest.
    struct Mark {
        int frame;
        float scale;
    } marks[] = {{3, 1.2f},  {6, 1.0f},  {12, 1.0f}, {15, 1.2f}, {18, 1.0f}, {77, 1.0f},
                 {78, 1.0f}, {81, 1.2f}, {84, 1.0f}, {93, 1.2f}, {159, 1.2f}};
    for (const Mark& m : marks) EXPECT_NEAR(scaleAt(m.frame), m.scale, 1e-4) << m.frame;
    // Between the marks it is on its way.
    start();
    // The last mark left the icon at its peak. If the restart did not go back to scale 1 first,
    // frame 2 would already be at 1.2.
    EXPECT_GT(scaleAt(1), 1.0f);
    EXPECT_LT(scaleAt(2), 1.2f);
    // Frame 9 is halfway through the rest between the two bumps, which runs from frame 6 to 12.
    EXPECT_NEAR(scaleAt(9), 1.0f, 1e-4);
}

TEST_F(AttentionTest, StartingAgainRestartsTheBounceAndStopSnapsBack) {
    start();
    // The second bump rises from frame 12 to 15, so at 14 the icon is two thirds of the way up
    // when it is started again.
    EXPECT_GT(scaleAt(14), 1.0f);  // in the middle of the second bump
    start();
    // A restart begins with the first bump and its rest, not the second bump's end.
    EXPECT_NEAR(scaleAt(3), 1.2f, 1e-4);
    EXPECT_NEAR(scaleAt(6), 1.0f, 1e-4);
    EXPECT_NEAR(scaleAt(12), 1.0f, 1e-4);

    // ASSERT, because stopping proves something just when the icon is off its normal size at that
    // moment.
    ASSERT_GT(scaleAt(13), 1.0f);  // rising again
    button->animStop();
    EXPECT_FALSE(button->isAnimating());
    EXPECT_FLOAT_EQ(button->icon->getScale(), 1.0f);
    // The scale alone could be right by chance during a rest. With no actions left on the icon,
    // nothing can move it later.
    EXPECT_EQ(button->icon->getActionCount(), 0u);
    // Longer than a whole round of 78 frames, so a bounce that had survived the stop would have
    // had time to run.
    stage.runFrames(100);
    EXPECT_FLOAT_EQ(button->icon->getScale(), 1.0f);
}

}  // namespace
