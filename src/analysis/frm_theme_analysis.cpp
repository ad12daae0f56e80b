#include "analysis/frm_theme_analysis.h"

// The first activation only logs.
frm테마분석::frm테마분석(QWidget* parent) : ScreenBase(QStringLiteral("frm테마분석"), parent) {
    resize(1022, 654);
    SkinTrap([&] { ReadSkinCommon(); });
}
