#pragma once
// What one run of the program keeps in memory besides its windows: a count, a once-a-run
// notice, a clock a test fixed, texts kept for a next opening. Each such piece is a value of its
// own file's type held by the RunMemory that is current, made on first use. The program's run
// has one from its start; a test makes one anew, so it finds what a start finds without a reset
// of its own in the code it runs.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>

class RunMemory {
public:
    // Current from now on, until it ends; the one current before is current again then. They
    // end in the reverse order of their making: ending one while a later one is current stops
    // the program with a message.
    RunMemory();
    ~RunMemory();
    RunMemory(const RunMemory&) = delete;
    RunMemory& operator=(const RunMemory&) = delete;

    // The run's one T, made on first use (any thread may ask).
    template <class T>
    T& Kept() {
        const std::lock_guard<std::mutex> lock(m_lock);
        std::shared_ptr<void>& slot = m_kept[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // The current one; the program's own when no other was made.
    static RunMemory& Current();

private:
    std::mutex m_lock;
    std::map<std::type_index, std::shared_ptr<void>> m_kept;
    RunMemory* m_outer;
};

// The piece of T that the current run keeps.
template <class T>
T& RunKept() {
    return RunMemory::Current().Kept<T>();
}
