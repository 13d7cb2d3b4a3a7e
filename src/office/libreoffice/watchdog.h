// Ends work in LibreOffice that takes longer than its limit. A stopped or hung soffice would block
// a call into it for ever; killing it closes its pipe, and the blocked call then fails at once.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "office/libreoffice/office_process.h"

namespace trovane::libreoffice {

class Watchdog {
  public:
    explicit Watchdog(OfficeProcess& process);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // Kills the process once limit has passed, unless Disarm() comes first.
    void Arm(std::chrono::milliseconds limit);
    void Disarm();

    // True once the limit has passed and the process was killed.
    bool Fired() const;

  private:
    void Watch();

    OfficeProcess& m_process;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    bool m_fired = false;
    bool m_stopping = false;
    std::thread m_thread;
};

}  // namespace trovane::libreoffice
