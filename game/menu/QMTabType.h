// The six pages of the home screen by type. The values are what the pager
// and the menu's touch routing compare; they are not page positions.
#pragma once

enum QM_TAB_TYPE : int {
    QM_TAB_MAIN = 100,
    QM_TAB_STATISTICS = 200,
    QM_TAB_PROMOTION = 300,
    QM_TAB_STORE = 400,
    QM_TAB_SETTING = 500,
    QM_TAB_PRIZE = 600,
};
