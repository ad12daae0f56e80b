#pragma once
// frm이벤트공지: the shop's event and notice board, a work screen of the main window. The left
// half lists the entries by type; the right half edits one entry (new event, new notice, or an
// entry opened with the "→" of its row) with its picture, which a save uploads to the server.
// The rules (bodies, replies, picture names) are plain functions in event_rules.*.
#include <QString>

#include "foundation/change_outcome.h"
#include "foundation/ui/screen_base.h"
#include "foundation/typed_input.h"
#include "notices/event_rules.h"

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class SpreadGrid;

// The list rows into the grid, in reply order (the row count set once, first).
void ShowEventRows(SpreadGrid& grid, const QVector<event_board::EventListRow>& rows);

class frm이벤트공지 : public ScreenBase {
public:
    explicit frm이벤트공지(QWidget* parent = nullptr);

    // ---- the list
    QRadioButton* opt선택[3] = {};
    SpreadGrid* SPR0 = nullptr;
    QFrame* BD0 = nullptr;

    // ---- the editor
    QLabel* lbl종류 = nullptr;
    QPlainTextEdit* txt제목 = nullptr;
    QRadioButton *opt상태1 = nullptr, *opt상태2 = nullptr, *opt상태3 = nullptr;
    QDateEdit *기간1 = nullptr, *기간2 = nullptr;
    QCheckBox* chk무기한 = nullptr;
    QPlainTextEdit* txt내용 = nullptr;
    QRadioButton *opt위치1 = nullptr, *opt위치2 = nullptr;
    QLineEdit* txt이미지 = nullptr;
    QLabel* img이미지 = nullptr;

    const QString& EventNum() const { return m_EventNum; }
    const QString& ImageFilePath() const { return m_ImageFilePath; }

    // The list with the type filter as it stands; true when it ran through.
    bool Load_검색결과();
    // The editor back to a new entry of no type (buttons, m_EventNum and the path stay).
    void ClearEditor();
    // A click in the list: the "→" column opens that row's entry.
    void SPR_Click(int col, int row);
    void Select_이미지();
    void Clear_이미지();
    void Load_이벤트(const QString& nums);
    void Save_이벤트();
    void Delete_이벤트();
    // The multipart upload of the picture file and how it ended (a file that cannot be read or
    // is no picture is never sent: not reached).
    ChangeOutcome UploadImage(const QString& path, const QString& fileName, HttpReply& answer);

    // The editor as a save reads it.
    event_board::EventEditor ReadEditor() const;

protected:
    void OnFirstActivate() override;
    void RunCommand(int i) override;
    bool EnableAfterCommand(int i) override;

private:
    void Form_Load();
    bool Func_ReadSkin();
    void BuildEditor();
    void ApplyLoadedEvent(const event_board::LoadedEvent& e);
    // No entry open: no number, "삭 제" disabled.
    void CloseEntry();
    // After a stored save or delete (or one whose answer did not come): the outcome told, the
    // editor reset, no entry open, the list read again.
    void AfterStored(ChangeOutcome outcome, const ChangeTexts& texts, const HttpReply& answer);

    QString m_EventNum;
    QString m_ImageFilePath;
    bool m_entryClosed = false;  // the running command stored or deleted the open entry
    // The entry's title and contents as the service sent them.
    ReadBackTexts m_read;
};
