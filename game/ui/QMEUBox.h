// The notice on data use that every new player sees once, on top of the
// home screen, until it is closed with "OK" or "See more...". Closing it is
// remembered in the key/value store, so it never comes back, not even after
// a restart.
#pragma once

#include "game/ui/QMPopUp.h"

namespace engine {
class Label;
}
class QMButtonText;

class QMEUBox : public QMPopUp {
  public:
    static constexpr const char* kShownKey = "QMEUBOX_SHOWN";

    static QMEUBox* getInstance();
    // The live instance or null; never builds one.
    static QMEUBox* existingInstance() { return _instance; }
    ~QMEUBox() override;
    bool init() override;

    void show() override;
    // Also stores that the notice was seen, even if it never showed.
    void hide() override;

    static bool wasShown();
    void setShown();

    // "See more...": the configured privacy-policy page in the browser.
    // False (with a log line) when the address could not be opened.
    static bool openPrivacyPolicy();

    QMButtonText* buttonOk = nullptr;
    QMButtonText* buttonSeeMore = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* bodyLabel = nullptr;

  private:
    QMEUBox() = default;
    static QMEUBox* _instance;
};
