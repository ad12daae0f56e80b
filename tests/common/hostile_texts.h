#pragma once
// Texts from elsewhere that read as markup to anything that guesses (a shop's, a member's name,
// a feedback's title), and what tells that a screen showed them as the characters they are: the
// control's text and format, no file opened (a planted picture, watched with inotify), the
// process's memory flat (a rich label reads "<img src=file:///dev/zero>" without end), and the
// day log's lines one per call.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

namespace hostile {

struct Case {
    const char* name;
    QString text;
};

// A picture of its own that the picture case names: a rich label would open and show it.
class PlantedPicture {
public:
    PlantedPicture() {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_TRUE(image.save(path()));
        m_watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(m_watch, 0);
        EXPECT_GE(::inotify_add_watch(m_watch, QFile::encodeName(path()).constData(), IN_OPEN | IN_ACCESS), 0);
    }
    ~PlantedPicture() {
        if (m_watch >= 0) ::close(m_watch);
    }
    PlantedPicture(const PlantedPicture&) = delete;
    PlantedPicture& operator=(const PlantedPicture&) = delete;
    QString path() const { return m_dir.filePath(QStringLiteral("planted.png")); }
    // Whether anything opened or read the file since it was planted.
    bool touched() const {
        alignas(inotify_event) char buf[4096];
        return m_watch >= 0 && ::read(m_watch, buf, sizeof buf) > 0;
    }

private:
    QTemporaryDir m_dir;
    int m_watch = -1;
};

// The one table: markup, a planted file, a device without end, a link, a huge table, an entity
// of a direction mark, line breaks.
inline QList<Case> Texts(const PlantedPicture& planted) {
    return {
        {"bold", QStringLiteral("<b>x</b>")},
        {"planted picture", QStringLiteral("<img src=file:") + planted.path() + QStringLiteral(">")},
        {"device without end", QStringLiteral("Z<img src=file:///dev/zero>")},
        {"link", QStringLiteral("<a href=\"http://127.0.0.1:9/\">x</a>")},
        {"wide table", QStringLiteral("<table width=5000><tr><td>x</td></tr></table>")},
        {"direction entity", QStringLiteral("<i>&#x202E;</i>x")},
        {"line break", QStringLiteral("a\nb")},
    };
}

// The resident memory of this process in kB (VmRSS).
inline qint64 ResidentKb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
// What showing one text on a screen may add; reading /dev/zero adds gigabytes.
inline constexpr qint64 kMemoryBoundKb = 96 * 1024;

// Every label under the window takes its text as text.
inline void ExpectPlainLabels(QWidget* top) {
    for (const QLabel* l : top->findChildren<QLabel*>())
        EXPECT_EQ(l->textFormat(), Qt::PlainText) << l->objectName().toStdString() << ": " << l->text().toStdString();
}

// Paints the window as the screen would (a rich label lays out and loads its pictures then).
inline void Paint(QWidget* top) { (void)top->grab(); }

// Shows every text of the table with show (which checks its controls and gives the window it
// shows them in), paints that window and checks its labels, that the planted picture was never
// opened and that memory stayed flat; then runs after (closing what show opened).
inline void ForEachText(const std::function<QWidget*(const QString&)>& show, const std::function<void()>& after = {}) {
    PlantedPicture planted;
    for (const Case& c : Texts(planted)) {
        SCOPED_TRACE(c.name);
        // Measured per text: a sanitizer's quarantine keeps what the cases before freed.
        const qint64 before = ResidentKb();
        ASSERT_GT(before, 0);
        if (QWidget* w = show(c.text)) {
            Paint(w);
            ExpectPlainLabels(w);
        }
        EXPECT_FALSE(planted.touched());
        EXPECT_LT(ResidentKb() - before, kMemoryBoundKb);
        if (after) after();
    }
}

// The day log holds one line per call: every physical line is an entry with its stamp, or the
// one line the program puts below an entry of two (a reply below its "ResponseStr:", an error's
// description); no other control character is in it.
inline void ExpectOneLinePerCall(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    static const QRegularExpression stray(
        QStringLiteral("[\\x00-\\x09\\x0b\\x0c\\x0e-\\x1f\\x7f-\\x9f\\x{2028}\\x{2029}]|\\r(?!\\n)|(?<!\\r)\\n"));
    EXPECT_FALSE(stray.match(text).hasMatch()) << stray.match(text).capturedStart();
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d[^\\]]*\\]"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    bool replyBelow = false;  // the line may be the second of its entry
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const bool stamped = stamp.match(lines[i]).hasMatch();
        EXPECT_TRUE(stamped || replyBelow) << "line " << i + 1 << ": " << lines[i].toStdString();
        static const QRegularExpression twoLines(QStringLiteral("ResponseStr:$|^\\[[^\\]]*\\] ?(e\\)|E\\)|<e>)|<실패> \\("));
        replyBelow = stamped && twoLines.match(lines[i]).hasMatch();
    }
}

}  // namespace hostile
