#include "analysis/frm_theme_result.h"

// The themes' searches are still to be built: the activation only logs.
frm테마분석_결과::frm테마분석_결과(QWidget* parent) : ScreenBase(QStringLiteral("frm테마분석_결과"), parent) {
    resize(1022, 654);
    SkinTrap([&] { ReadSkinCommon(); });
}
