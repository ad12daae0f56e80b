#pragma once
// Keys typed while the program waits are dropped, and so is the rest of the run of keys they
// began: a barcode scanner types its code and Enter into the focus box at any pace from 1 ms a
// key (wired) to 60 ms and more with jitter (wireless), and a person types at up to 300 ms a
// key; the wait's end moves the focus (the counter's search to 구매 금액), so the tail of a run
// begun in the wait would land in another box. A run goes on while its presses come no more
// than kPauseMs apart, its Tab included, up to its Enter, which ends it; a run begun after the
// wait is taken whole, also one begun right after a dropped run's Enter (a second scan).
#include <QtGlobal>
#include <vector>

// When a key was pressed: the platform's time in ms (0 when it gives none: input methods hand
// keys on without one) and the program's steady clock in ms. Two keys are compared on the
// platform's time when both have it, else on the clock.
struct KeyTime {
    qint64 stamp = 0;
    qint64 clock = 0;
};

// What the clerk is told once a dropped run is over.
inline constexpr const char* kScanDroppedNotice = "처리 중에 들어온 스캔은 받지 않았습니다. 다시 스캔해 주세요.";
inline constexpr const char* kKeysDroppedNotice = "처리 중에 입력한 키는 받지 않았습니다. 다시 입력해 주세요.";

class KeyRuns {
public:
    // A pause longer than this between two presses ends a run.
    static constexpr qint64 kPauseMs = 300;
    // A run of at least kScanKeys keys whose middle gap is shorter than this is a scanner's: a
    // person types no faster than about 80 ms a key.
    static constexpr qint64 kScanPaceMs = 80;
    static constexpr int kScanKeys = 4;

    // A modifier (Shift, Ctrl ...) goes on a run but counts for neither its pace nor its notice;
    // an Enter is the run's last key. A repeat of a key held down whose press was dropped is of
    // that press: dropped however long after it comes (a keyboard repeats after half a second
    // and more), going on with the run, or (its pause over) as one of its own that tells nothing.
    enum class Press { Key, Modifier, Enter, RepeatOfDropped };
    // What a dropped run was: a scan, keys typed, or nothing to tell (modifiers alone).
    enum class Run { None, Scan, Keys };
    struct Verdict {
        bool drop = false;
        // This press came after the dropped run being followed was over: it has ended (and is
        // told as `was`).
        bool ended = false;
        Run was = Run::None;
        // This press, an Enter, was dropped as the last key of its run, which is over (told as
        // `closed`).
        bool closes = false;
        Run closed = Run::None;
    };
    // A key press. inWait: a wait that drops input runs (the key is dropped whatever this says).
    Verdict press(KeyTime at, bool inWait, Press kind = Press::Key);
    // A run of keys begun in a wait may still go on: keys after the wait are to be judged.
    bool following() const { return m_run; }
    // No press of the run for longer than a pause by the clock at clockNow.
    bool pausedBy(qint64 clockNow) const { return m_run && clockNow - m_last.clock > kPauseMs; }
    // Ends the run being followed (its pause seen on the clock, a click): what it was.
    Run end();

private:
    Run what() const;

    bool m_run = false;  // following a run of keys that began in a wait
    KeyTime m_last;      // its last press
    KeyTime m_lastKey;   // its last press other than a modifier
    int m_keys = 0;      // its presses other than modifiers
    std::vector<qint64> m_gaps;
};
