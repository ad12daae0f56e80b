/*
 * Lays out the grade dialogs' common controls and runs their opening, rate checking and button
 * clicks, leaving the actual work to the derived class. On first activation OpeningWork runs, and
 * Opened() turns true after it. A click on a button wired by WireButton goes through CMD_ClickOwn
 * to Action, which asks for closing by setting mClose. The rates travel as nine texts whose order
 * RateBox alone maps to the boxes, so showing, reading and clearing them agree.
 */
#include "grades/ui/grade_dialog_frame.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>

#include "foundation/ui/service_wait.h"
#include "foundation/lib_log.h"
#include "foundation/ui/main_window_link.h"
#include "foundation/ui/typed_boxes.h"
#include "foundation/typed_input.h"
#include "foundation/ui/window_effects.h"
#include "foundation/ui/settings_saves.h"

namespace {
const QColor kText(80, 80, 80);
const QColor kHeading(23, 67, 155);
}  // namespace

GradeDialogFrame::GradeDialogFrame(const QString& name, const QString& title) : ScreenBase(name) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);  // not in the task bar
    setFixedSize(630, 400);
    SetBackColor(QColor(238, 240, 244));
    setFont(ScreenFont(11.25));
    SetKeyPreview(true);

    lblTitle = AddLabel(title, 13, 10, 241, 36, 20.25, Qt::white, Qt::AlignLeft | Qt::AlignVCenter);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    AddTerminateLabel(570, 0, 60, 55);

    QFrame* nameRow = AddFramePanel(25, 75, 582, 37);
    AddLabel(QStringLiteral("회원등급"), 4, 4, 75, 29, 11.25, kText, Qt::AlignCenter, nameRow);
    txt회원등급 = AddTextBox(80, 5, 229, 29, 12, Qt::AlignLeft | Qt::AlignVCenter, nameRow);
    txt회원등급->setObjectName(QStringLiteral("txt회원등급"));

    const int xs[3] = {30, 225, 420};
    const char* heads[3] = {"매 장", "포 장", "배 달"};
    for (int c = 0; c < 3; ++c) {
        auto* border = new QFrame(this);
        border->setObjectName(QStringLiteral("TmpBD(%1)").arg(c));
        border->setGeometry(xs[c] - 5, 120, 191, 162);
        // The parentheses of the object name must be escaped in the selector: TmpBD(0) is matched
        // by #TmpBD\(0\). Selecting by name keeps the border off other frames.
        border->setStyleSheet(QStringLiteral("QFrame#TmpBD\\(%1\\) { border: 1px solid #a0a0a0; }").arg(c));
        AddLabel(QString::fromUtf8(heads[c]), xs[c], 125, 182, 30, 12, kHeading, Qt::AlignCenter);
    }
    // Rows first, then channels: the focus walks cash in store, takeout, delivery, then card ...
    const char* captions[3] = {"현금결제 적립", "카드결제 적립", "현금영수증 적립"};
    const char* names[3] = {"txt현금적립(%1)", "txt카드적립(%1)", "txt현금영수증적립(%1)"};
    QLineEdit** boxes[3] = {txt현금적립, txt카드적립, txt현금영수증적립};
    for (int kind = 0; kind < 3; ++kind) {
        for (int c = 0; c < 3; ++c) {
            // The rows start at 160, 200 and 240; the last ends at 277, inside the border that
            // ends at 282.
            QFrame* row = AddFramePanel(xs[c], 160 + 40 * kind, 182, 37);
            AddLabel(QString::fromUtf8(captions[kind]), 4, 4, 105, 29, 11.25, kText, Qt::AlignCenter, row);
            QLineEdit* box = AddTextBox(110, 5, 49, 29, 12, Qt::AlignCenter, row);
            box->setObjectName(QString::fromUtf8(names[kind]).arg(c));
            AllowDecimalOnly(box);
            boxes[kind][c] = box;
            AddLabel(QStringLiteral("%"), 160, 10, 20, 19, 11.25, kText, Qt::AlignCenter, row);
        }
    }

    frThreshold = AddFramePanel(25, 285, 582, 37);
    AddLabel(QStringLiteral("등급기준 적용"), 4, 4, 95, 29, 11.25, kText, Qt::AlignCenter, frThreshold);
    txt등급적용기준 = AddTextBox(100, 5, 94, 29, 12, Qt::AlignCenter, frThreshold);
    txt등급적용기준->setObjectName(QStringLiteral("txt등급적용기준"));
    AllowDigitsOnly(txt등급적용기준);
}

// k runs from 0 to 8, channel by channel, unlike the focus order. For k = 5, 5 / 3 = 1 is takeout
// and 5 % 3 = 2 the cash receipt rate. A k of 9 or more would index past the arrays.
QLineEdit* GradeDialogFrame::RateBox(int k) const {
    const int channel = k / 3;
    switch (k % 3) {
    case 0: return txt현금적립[channel];
    case 1: return txt카드적립[channel];
    default: return txt현금영수증적립[channel];
    }
}

Rates GradeDialogFrame::TypedRates() const {
    Rates r;
    for (int k = 0; k < 9; ++k) r[k] = RateBox(k)->text();
    return r;
}

void GradeDialogFrame::ShowRates(const Rates& rates) {
    for (int k = 0; k < 9; ++k) RateBox(k)->setText(rates[k]);
}

// The filled-in rates are shown before the check, so they stay in the boxes even when a rate is
// refused.
std::optional<Rates> GradeDialogFrame::CheckedRates() {
    Rates rates = TypedRates();
    grades::FillEmptyRates(rates);
    ShowRates(rates);
    if (const auto refusal = grades::RatesRefusal(rates)) {
        ShowMessage(*refusal, this);
        return std::nullopt;
    }
    // Only the returned copy is trimmed; the boxes keep the text as typed.
    for (QString& r : rates) r = r.trimmed();
    return rates;
}

void GradeDialogFrame::ClearBoxes() {
    txt회원등급->clear();
    for (int k = 0; k < 9; ++k) RateBox(k)->clear();
    txt등급적용기준->clear();
}

void GradeDialogFrame::WireButton(int i) {
    CmdPanel* p = CMD(i);
    p->SetFontSize(14.25);
    // Drops the clicked connections the button already has to this dialog, so one click leads to
    // one call.
    QObject::disconnect(p, &QAbstractButton::clicked, this, nullptr);
    QObject::connect(p, &QAbstractButton::clicked, this, [this, i] { CMD_ClickOwn(i); });
    p->DisabledClick = [this, i] { CMD_ClickOwn(i); };
}

void GradeDialogFrame::OnFirstActivate() {
    // mOpened is set only after this returns, so events handled during the opening work still see
    // Opened() as false.
    OpeningWork();
    mOpened = true;
}

// Enabled and disabled clicks both arrive here, so the state is tested first. An enabled button
// can still be kept off, hence the second question before the action.
void GradeDialogFrame::CMD_ClickOwn(int i) {
    Trap(ScreenName(), QStringLiteral("CMD_Click"), [&] {
        if (!CMD(i)->isEnabled()) {
            LogWrite(ScreenName() + QStringLiteral("→CMD_Click Disabled ... Quit"));
            SayWhyKeptOff(CMD(i), this);
            return;
        }
        if (SayWhyKeptOff(CMD(i), this)) return;
        BusyScope busy(*this);
        // Cleared for every click that gets this far, so a request left from an earlier action
        // cannot close the dialog.
        mClose = false;
        Action(i);
        if (mClose) {
            // Closing waits until Action has returned, so the action does not go on working in a
            // dialog it has just unloaded.
            Unload();
            DoEvents();
        }
    });
}

bool GradeDialogFrame::Func_ReadSkin() {
    return SkinTrap([&] { ReadSkinCommon(QStringLiteral("0410.gif")); });
}

void GradeDialogFrame::Form_Load() {
    Trap(ScreenName(), QStringLiteral("Form_Load"), [&] {
        LogEnter(ScreenName(), QStringLiteral("Form_Load"));
        // Without a main window the dialog keeps its own icon and place, and the skin is still
        // read.
        if (QWidget* main = MainWindowWidget()) {
            setWindowIcon(main->windowIcon());
            PlaceDialog(this, main, 630, 400);
        }
        Func_ReadSkin();
    });
}
