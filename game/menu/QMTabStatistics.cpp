/*
 * Shows four figures for a chosen period, with three buttons to pick it. init builds the rows with
 * placeholder texts, and focus or a period tap goes through showDataFor, which loads the period
 * from the store and rewrites the values. The highlighted button and _timeGap must always name the
 * same period, since focus reloads from _timeGap without touching the buttons.
 */
#include "game/menu/QMTabStatistics.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "game/progress/QMColorManager.h"
#include "game/progress/Formatting.h"
#include "game/ui/QMButton.h"
#include "game/ui/QMButtonSmallIcons.h"
#include "game/ui/QMButtonTextSelected.h"

QMTabStatistics* QMTabStatistics::_instance = nullptr;

namespace {
engine::Label* rowLabel(const char* text, float x, float y) {
    engine::Label* label = engine::Label::fromFont("raleway.fnt", text);
    // Anchored at the left edge, so the texts in a column line up however long they are.
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(x, y);
    label->setScale(0.6f);
    QMButton::paint(label, QMCOLOR_TEXT);
    return label;
}
}  // namespace

QMTabStatistics* QMTabStatistics::getInstance() {
    if (!_instance)
        _instance =
            engine::makeFloating(new QMTabStatistics, [](QMTabStatistics* t) { return t->init(); });
    return _instance;
}

QMTabStatistics::~QMTabStatistics() {
    if (_instance == this) _instance = nullptr;
}

bool QMTabStatistics::init() {
    if (!initTab(QM_TAB_STATISTICS)) return false;
    _title->setString("STATS");
    const float W = _size.width, H = _size.height;

    buttonHome = addHomeButton();

    auto period = [&](const char* text, float x) {
        QMButtonTextSelected* b =
            QMButtonTextSelected::createWithText(text, {70, 30}, false, false);
        b->setPosition(x, H - 100);
        addChild(b, 15);
        return b;
    };
    buttonSevenDays = period("7 DAYS", W * 0.5f);
    buttonToday = period("TODAY", W * 0.5f - 85);
    buttonAllTime = period("ALL TIME", W * 0.5f + 85);
    _periodButtons = {buttonToday, buttonSevenDays, buttonAllTime};
    // Needs _periodButtons filled, because the selection is cleared by walking that list.
    selectButtonTimePeriod(buttonToday);

    // Rows go down in steps of 30 from top: 60 and 30 above the middle, on it, and 30 below.
    const float titleX = W * 0.5f - 130, valueX = W * 0.5f + 60, top = H * 0.5f + 60;
    engine::Label** titles[] = {&gamesTitle, &timeTitle, &bestTitle, &averageTitle};
    engine::Label** values[] = {&gamesValue, &timeValue, &bestValue, &averageValue};
    const char* titleTexts[] = {"TOTAL GAMES WON", "TIME PLAYED", "BEST SCORE", "AVERAGE SCORE"};
    const char* valueTexts[] = {"0", "0h 0m 0s", "0", "0.0"};
    for (int i = 0; i < 4; ++i) {
        *titles[i] = rowLabel(titleTexts[i], titleX, top - 30 * i);
        addChild(*titles[i], 10);
        *values[i] = rowLabel(valueTexts[i], valueX, top - 30 * i);
        addChild(*values[i], 10);
    }
    // Matches the TODAY button highlighted above, so the first focus loads what the highlight
    // says.
    _timeGap = Quillmoor::TODAY;
    return true;
}

void QMTabStatistics::focus() {
    showDataFor(_timeGap);
}

// Clears the look on all period buttons before setting it on one; a null button leaves none
// selected.
void QMTabStatistics::selectButtonTimePeriod(QMButtonTextSelected* button) {
    for (auto& b : _periodButtons) b->setSelected(false);
    if (button) button->setSelected(true);
}

void QMTabStatistics::choosePeriod(QMButtonTextSelected* button, Quillmoor::StatisticsTimeGap gap) {
    selectButtonTimePeriod(button);
    _timeGap = gap;
    showDataFor(gap);
}

void QMTabStatistics::showDataFor(Quillmoor::StatisticsTimeGap gap) {
    Quillmoor::Statistics* stats = Quillmoor::Statistics::getInstance();
    // Without a store the labels keep their previous texts.
    if (!stats) return;
    // Must come before the getters below, which take no period of their own.
    stats->loadData(gap);
    gamesValue->setString(Quillmoor::to_string(stats->getStatsTotalGamesPlayed()));
    for (int seconds : {131, 131231, 560, 23421424})
        engine::log("secondsFormated: %s", Quillmoor::secondsToFormattedTime(seconds).c_str());
    timeValue->setString(Quillmoor::secondsToFormattedTime(stats->getStatsSecondsPlayed()));
    bestValue->setString(Quillmoor::to_string(stats->getStatsBestScore()));
    char average[32];
    // Two decimals, so 7.5 reads "7.50". snprintf cuts a longer text to fit the buffer instead of
    // writing past it.
    std::snprintf(average, sizeof average, "%.2f",
                  static_cast<double>(stats->getStatsAverageScore()));
    averageValue->setString(average);
}
