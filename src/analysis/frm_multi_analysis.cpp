#include "analysis/frm_multi_analysis.h"

// The first activation only logs.
frm멀티분석::frm멀티분석(QWidget* parent) : ScreenBase(QStringLiteral("frm멀티분석"), parent) {
    resize(1022, 654);
    SkinTrap([&] { ReadSkinCommon(); });
}
