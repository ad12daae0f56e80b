// Headers nearly every test file includes: precompiled once for the screens' test support
// library and reused by every screens' test program (QENTA_PCH).
#pragma once
#ifdef __cplusplus
#include "pch_tests_base.h"
#include "pch_gui.h"
#endif
