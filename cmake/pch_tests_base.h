// Headers nearly every test file includes: precompiled once for the base's test support library
// and reused by every test program that links the base alone (QENTA_PCH). No widget.
#pragma once
#ifdef __cplusplus
#include "pch_base.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#endif
