#include "office/libreoffice/watchdog.h"

namespace trovane::libreoffice {

Watchdog::Watchdog(OfficeProcess& process) : m_process(process), m_thread([this] { Watch(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void Watchdog::Arm(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + limit;
    }
    m_changed.notify_one();
}

void Watchdog::Disarm() {
    std::lock_guard lock(m_mutex);
    m_deadline.reset();
}

bool Watchdog::Fired() const {
    std::lock_guard lock(m_mutex);
    return m_fired;
}

void Watchdog::Watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (!m_deadline) {
            m_changed.wait(lock);
        } else if (m_changed.wait_until(lock, *m_deadline) == std::cv_status::timeout &&
                   m_deadline && std::chrono::steady_clock::now() >= *m_deadline) {
            m_deadline.reset();
            m_fired = true;
            m_process.Kill();
        }
    }
}

}  // namespace trovane::libreoffice
