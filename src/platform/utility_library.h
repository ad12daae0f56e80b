#pragma once
// The settings-file and text helper: INI access on one current file per instance, CP949 byte
// measures of a text, and the error report.
//
// INI files are UTF-8; section and key names (Korean ones too) are written as they are, matched
// ignoring case, and a write changes only the line of its key (or adds one), so hand-written
// comments and the order of everything else stay as they were.
#include <QString>

class UtilityLibrary {
public:
    // The INI file of later reads and writes; it need not exist yet.
    void SetFileName(const QString& path) { m_fileName = path; }
    QString FileName() const { return m_fileName; }

    // The stored value, or defaultValue when file, section or key is missing.
    QString ReadKey(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // Stores the value, creating file, section and key as needed. Line breaks in a value become
    // blanks (a value is one line). Returns false when the file could not be written.
    bool WriteKey(const QString& section, const QString& key, const QString& value);
    bool WriteKey(const QString& section, const QString& key, const char* value) {
        return WriteKey(section, key, QString::fromUtf8(value));
    }
    // A truth value is written "True" / "False".
    bool WriteKey(const QString& section, const QString& key, bool value) {
        return WriteKey(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // Keeps the error line where SetErrorReportWriter says (the day log; the two numbers are the
    // caller's report class).
    void ReportError(const QString& errorLine, int number1 = 3, int number2 = 2) const;

    // The text up to its first NUL, or all of it.
    static QString TrimAtNull(const QString& text);
    // Length in bytes of the text's CP949 form; a character CP949 cannot hold counts 1.
    static int LenBytes(const QString& text);
    // The longest leading part whose CP949 form has at most maxBytes bytes; a double-byte
    // character is never cut in half.
    static QString LeftBytes(const QString& text, int maxBytes);

private:
    QString m_fileName;
};

// Where ReportError puts its line: the day log's writer, set by the layer above; without one the
// line is dropped.
using ErrorReportWriter = void (*)(const QString& line);
void SetErrorReportWriter(ErrorReportWriter write);

// The two instances kept for the run: gUtility (bound to Plaxon.cfg at start) serves the
// screens, gUtility2 the upgrade code.
UtilityLibrary& gUtility();
UtilityLibrary& gUtility2();

// The program's own settings in ProgramFolder()/Qenta.ini (service host, patch server, keys
// moved out of the code ...).
QString QentaSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
bool SetQentaSetting(const QString& section, const QString& key, const QString& value);
