// Headers nearly every test file includes: precompiled once for the test support library and
// reused by every test program (QENTA_PCH).
#pragma once
#ifdef __cplusplus
#include "pch_core.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#endif
