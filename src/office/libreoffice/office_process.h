// soffice as a child process that can always be ended.
//
// soffice runs in a process group of its own, so that Ctrl+C on the terminal reaches only this
// program, which then ends the engine in order. Between this program and soffice sits a small
// guard process, a fork of this one that makes nothing but system calls: it reaps soffice and
// everything soffice starts, kills them all when asked to, and when this program ends without
// having ended the engine (killed, or a second Ctrl+C) it kills them and removes what they leave
// behind (the profile, the pipes).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace trovane::libreoffice {

class OfficeProcess {
  public:
    // Starts program with args (args[0] is the program's name) and this program's environment
    // with the variables of environment ("NAME=value") put in; standard input and output go to
    // /dev/null. leftovers: what the guard removes when this program is gone. Throws
    // std::system_error when a process cannot be made; a program that cannot be run ends at once
    // with status 127.
    OfficeProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                  const std::vector<std::string>& environment,
                  const std::vector<std::filesystem::path>& leftovers);
    // Kills what is still running and waits until all of it has ended.
    ~OfficeProcess();
    OfficeProcess(const OfficeProcess&) = delete;
    OfficeProcess& operator=(const OfficeProcess&) = delete;

    // Kills soffice and everything it started. Safe from any thread; returns at once.
    void Kill();

    // Waits until soffice and everything it started have ended, for at most limit. True when they
    // have.
    bool WaitForEnd(std::chrono::milliseconds limit);

    // soffice's wait status, once it has ended.
    std::optional<int> ExitStatus() const { return m_exitStatus; }

    // The process group of soffice and everything it starts.
    pid_t Group() const { return m_group; }

    // The highest resident memory, in bytes, that each process of the group has reached, summed.
    std::size_t PeakResidentBytes() const;

  private:
    pid_t m_guard = -1;
    pid_t m_group = -1;
    int m_control = -1;  // to the guard: a byte asks it to kill; closing it means we are gone
    int m_status = -1;   // from the guard: soffice's pid, later its wait status, then end of file
    std::string m_received;
    std::optional<int> m_exitStatus;
    bool m_ended = false;
};

}  // namespace trovane::libreoffice
