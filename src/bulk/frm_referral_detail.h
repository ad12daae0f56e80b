#pragma once
// frm추천인원_상세보기: the members one member referred. Opened by the analysis result screens
// for the member of their active row; its own list is still to be built: the activation only
// logs.
#include <QString>

#include "foundation/screen_base.h"

class frm추천인원_상세보기 : public ScreenBase {
public:
    explicit frm추천인원_상세보기(QWidget* parent = nullptr);

    // m_FirstActivated comes from the screen base.
    QString m_추천인;  // the referrer's name
    QString m_NumT;    // the referrer's member number
};
