#pragma once
// A barcode scanner types its code and Enter a few milliseconds a key, faster than a person
// types. Keys typed during a wait are dropped; a scan that began during one is dropped whole,
// also the part of it that comes after the wait, so no tail of it lands in the box the wait's
// end put the focus in. A person's key after the wait, and a scan begun after it, are taken.
#include <QtGlobal>

// When a key was pressed: the platform's time in ms (0 when it gives none: input methods hand
// keys on without one) and the program's steady clock in ms. Two keys are compared on the
// platform's time when both have it, else on the clock.
struct KeyTime {
    qint64 stamp = 0;
    qint64 clock = 0;
};

class ScanBursts {
public:
    // Keys this close together are a scanner's.
    static constexpr qint64 kScanGapMs = 25;
    // A pause this long ends a scan.
    static constexpr qint64 kPauseMs = 100;

    struct Verdict {
        bool drop = false;
        bool scan = false;  // this key showed the dropped run to be a scan (once a run)
    };
    // A key press. inWait: a wait that drops input runs (the key is dropped whatever this says);
    // enter: Return or Enter, which ends a scan.
    Verdict press(KeyTime at, bool inWait, bool enter);
    // A run of keys begun in a wait may still go on: keys after the wait are to be judged.
    bool following() const { return m_run; }

private:
    bool m_run = false;   // dropping a run of keys that began in a wait
    bool m_scan = false;  // two of its keys came a scanner's gap apart
    KeyTime m_last;
};
