#pragma once
// frm회원_일괄등록: batch registration of new members, a modal dialog opened from the theme
// launcher. Its lists and actions are still to be built: it opens, logs its activation and
// closes with its close label.
#include "foundation/screen_base.h"

class frm회원_일괄등록 : public ScreenBase {
public:
    explicit frm회원_일괄등록(QWidget* opener = nullptr);
    // m_FirstActivated comes from the screen base.
};
