/*
 * Sizes the screen to 1022 by 654, then reads its skin.
 */
#include "bulk/frm_referral_detail.h"

frm추천인원_상세보기::frm추천인원_상세보기(QWidget* parent) : ScreenBase(QStringLiteral("frm추천인원_상세보기"), parent) {
    resize(1022, 654);
    SkinTrap([&] { ReadSkinCommon(); });
}
