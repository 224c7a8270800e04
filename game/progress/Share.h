// Sharing a result: each share is prepared in advance as a small picture (the share background,
// the store badge and the result, drawn into an offscreen canvas and saved as "snapshot.png" in
// the writable folder) and a message text. Once the picture is on disk sharing is allowed, and
// share() hands text and picture to the Java half's share sheet. Only the latest prepared share
// can be shared. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Label.h"
#include "engine/render/Canvas.h"
#include "engine/render/Sprite.h"
#include "game/progress/RockType.h"
#include "game/progress/QMPrizeName.h"

namespace Quillmoor {

class Share {
  public:
    static constexpr const char* kFileName = "snapshot.png";

    // Created on first call (not allowed, no text); null only when memory ran out.
    static Share* getInstance();
    // Forgets the instance (tests; the game never calls it).
    static void destroyInstance();
    // At start-up: removes the unfinished picture that a run killed in the middle of saving
    // left in the writable folder. Only that one file: the folder may be the player's own.
    static void clearLeftovers();

    ~Share();
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    // An opened prize: its coin and amount. An unknown prize shows and says no amount.
    void prepareSharingPrize(QMPrizeName prize);
    // A won single-player match, after the best score was checked: a new best shows the
    // score alone, an ordinary score also shows the stored best.
    void prepareSharingScore(int score, bool newBest);
    // A newly unlocked rock: its picture and name.
    void prepareSharingStore(RockType rock);
    // Makes ahead of time what a score share draws (background, badge, its labels and the
    // canvas), so the share at the end of a match only sets the numbers and draws; the match
    // calls it when it starts. Without the share art it makes nothing.
    void getReady();

    // True once the picture of the latest share is on disk, until the next prepare.
    bool isShareAllowed() const { return _shareAllowed; }
    // Hands the text and the picture's full path to the share sheet; nothing before the
    // picture is saved. The same share can be shared again.
    void share();
    void sharingReset();

    // The three stages of every composition: background and badge, the list of what the
    // canvas draws (background and badge first), and the hand-over: the canvas is drawn and
    // saved at the start of the next frame, not in the one that asked (the end of a match is
    // the busiest frame there is). Of compositions asked for before that, the last is drawn.
    void shareStart();
    void shareMiddle();
    void shareEnd();
    // The save's completion, on the main thread: sharing becomes allowed when the file exists.
    void prepareSharingCallback(engine::Canvas* texture, const std::string& path);

    const std::string& getText() const { return _text; }
    const std::string& getFilePath() const { return _filePath; }

  private:
    Share() = default;
    // Adds a composition's own element to what the canvas draws.
    void drawElement(engine::Node* node);
    // Draws the composition numbered `composition` into the canvas and saves it, unless a
    // later one has been asked for since.
    void compose(unsigned composition);
    void startSave();
    // The background and badge every composition draws, made once.
    void makeBackground();
    // The label kept in `slot`, made on first use and given `text` after: a score share
    // changes only its numbers, so it makes nothing new.
    engine::Label* keptLabel(engine::Ref<engine::Label>& slot, const char* font,
                             const std::string& text, float x, float y);

    static Share* _instance;

    bool _shareAllowed = false;
    engine::Ref<engine::Sprite> _background;
    engine::Ref<engine::Sprite> _badge;
    engine::Ref<engine::Canvas> _renderTexture;
    // What the next drawing of the canvas draws, in order; held until it is drawn.
    std::vector<engine::Ref<engine::Node>> _elements;
    unsigned _composition = 0;  // the number of the latest composition asked for
    // The score share's texts, kept from one match to the next.
    engine::Ref<engine::Label> _scoreTitle, _scoreValue, _bestCaption, _bestValue;
    std::string _fileName = kFileName;
    std::string _savePath;  // the picture's full path, from the data folder and _fileName
    std::string _filePath;
    std::string _text;
    // One save at a time: they all write the same file. A composition finished while an
    // earlier one is still being written is saved when that one completes.
    engine::Ref<engine::Canvas> _saveInFlight;
    bool _saveQueued = false;
};

}  // namespace Quillmoor
