// Headers nearly every file of the base library includes: precompiled once (QENTA_PCH). No
// widget: the base does not link Qt Widgets.
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVector>
#endif
