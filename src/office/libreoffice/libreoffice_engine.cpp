#include "office/libreoffice/libreoffice_engine.h"

#include <rtl/digest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "office/libreoffice/engine_link.h"
#include "office/libreoffice/libreoffice_file.h"
#include "office/libreoffice/office_process.h"
#include "office/libreoffice/office_profile.h"
#include "office/libreoffice/replacer_library.h"
#include "office/libreoffice/uno_session.h"
#include "office/libreoffice/uno_strings.h"
#include "office/libreoffice/watchdog.h"
#include "texts.h"

namespace trovane::libreoffice {

namespace {

namespace stdfs = std::filesystem;
using std::chrono::milliseconds;

// A start takes about 0.2 s, and a few seconds on a busy machine; a hung one must still end.
constexpr milliseconds kStartLimit = std::chrono::seconds(60);
// terminate() ends LibreOffice within some tens of milliseconds.
constexpr milliseconds kQuitLimit = std::chrono::seconds(10);

// A name no other engine uses, in this process or any other.
std::string UniquePipeName() {
    static std::atomic<unsigned> counter = 0;
    std::random_device random;
    char name[64];
    std::snprintf(name, sizeof name, "trovane_%ld_%u_%08x", static_cast<long>(::getpid()),
                  counter++, static_cast<unsigned>(random()));
    return name;
}

// The sockets of LibreOffice's pipes: the one we connect through, and the one through which a
// second soffice with the same profile would hand over its files, named after the MD5 of the
// profile's URL in UTF-16 with each byte in hex without leading zeros. A soffice that ends by
// itself removes them; a killed one does not.
std::vector<stdfs::path> PipeFilesOf(const std::string& pipeName, const std::string& profileUrl) {
    const rtl::OUString url = Utf8ToOUString(profileUrl);
    sal_uInt8 digest[RTL_DIGEST_LENGTH_MD5];
    rtl_digest_MD5(url.getStr(), static_cast<sal_uInt32>(url.getLength() * sizeof(sal_Unicode)),
                   digest, sizeof digest);
    std::string hash;
    for (sal_uInt8 byte : digest) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%x", byte);
        hash.append(hex);
    }
    const std::string prefix =
        std::string("OSL_PIPE_").append(std::to_string(::getuid())).append("_");
    std::vector<stdfs::path> files;
    for (const char* folder : {"/tmp", "/var/tmp"}) {
        files.push_back(stdfs::path(folder) / (prefix + pipeName));
        files.push_back(stdfs::path(folder) / (prefix + "SingleOfficeIPC_" + hash));
    }
    return files;
}

// soffice's list of components beyond its own services.rdb: the installation's others, as its
// fundamentalrc lists them, and the replacer. A profile's extensions would be listed there too; the
// engine's profile has none. Set on the command line, the list holds however the profile was
// started before (a first start deletes what a profile of its own lists).
std::string ComponentList(const stdfs::path& soffice, const OfficeProfile& profile) {
    std::error_code error;
    const stdfs::path services = stdfs::canonical(soffice, error).parent_path() / "services";
    std::string list;
    if (!error && stdfs::is_directory(services, error)) {
        list.append("<").append(FileUrl(services)).append(">* ");
    }
    return list.append(profile.ComponentsUrl());
}

std::string ExitText(int status) {
    if (WIFSIGNALED(status)) {
        return std::string(texts::kOfficeSignal).append(std::to_string(WTERMSIG(status)));
    }
    return std::string(texts::kOfficeExitCode).append(std::to_string(WEXITSTATUS(status)));
}

// Removes the pipe files once soffice has ended; only sockets, never a file of that name that is
// something else.
struct PipeFileRemoval {
    std::vector<stdfs::path> paths;

    ~PipeFileRemoval() { Remove(); }

    void Remove() const {
        for (const stdfs::path& path : paths) {
            struct stat entry {};
            if (::lstat(path.c_str(), &entry) == 0 && S_ISSOCK(entry.st_mode)) {
                ::unlink(path.c_str());
            }
        }
    }
};

}  // namespace

// Declared in the order of building; they end in the reverse order: the connection, the watchdog,
// the processes (killed when still running, and waited for), the pipe files, the profile.
struct LibreOfficeEngine::Parts {
    LibreOfficeOptions options;
    std::optional<OfficeProfile> profile;
    stdfs::path profileFolder;
    PipeFileRemoval pipeFiles;
    std::optional<OfficeProcess> process;
    std::optional<Watchdog> watchdog;
    UnoSession uno;
    std::optional<EngineLink> link;
    bool quit = false;
};

LibreOfficeEngine::LibreOfficeEngine(const LibreOfficeOptions& options)
    : m_parts(std::make_unique<Parts>()) {
    Parts& parts = *m_parts;
    parts.options = options;
    // Once the watchdog has killed a start that took too long, what failed next only follows
    // from that.
    auto startError = [&](const std::string& cause) {
        const bool timedOut = parts.watchdog && parts.watchdog->Fired();
        return OfficeStartError(
            Error(options.soffice, timedOut ? std::string(texts::kOfficeStartTimedOut) : cause)
                .Text());
    };

    const stdfs::path replacer = FindReplacerLibrary();
    try {
        parts.profile.emplace(
            options.seedProfile ? InstalledLibreOffice(options.soffice) : Installation(), replacer);
    } catch (const std::exception& e) {
        throw startError(std::string(texts::kOfficeNoProfile).append(e.what()));
    }
    parts.profileFolder = parts.profile->Folder();
    const stdfs::path workFolder = parts.profileFolder / "work";
    if (std::error_code error; !stdfs::create_directory(workFolder, error) && error) {
        throw startError(std::string(texts::kOfficeNoProfile).append(error.message()));
    }
    const std::string pipeName = UniquePipeName();
    parts.pipeFiles.paths = PipeFilesOf(pipeName, parts.profile->Url());
    std::vector<stdfs::path> leftovers = parts.pipeFiles.paths;
    leftovers.push_back(parts.profile->Folder());
    const std::vector<std::string> args = {
        "soffice",
        "--headless",
        "--invisible",
        "--norestore",
        "--nologo",
        "--nodefault",
        "--nolockcheck",
        "--accept=pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext",
        "-env:UserInstallation=" + parts.profile->Url(),
        "-env:URE_MORE_SERVICES=" + ComponentList(options.soffice, *parts.profile),
    };
    // LibreOffice's own temporary files go into the profile, so that they go with it also when
    // soffice is killed (it leaves them in the system's temporary folder otherwise). Its fonts
    // resolve through the profile's configuration, with stand-ins for the Japanese faces.
    const std::vector<std::string> environment = {
        "TMPDIR=" + parts.profile->TemporaryFolder().string(),
        "FONTCONFIG_FILE=" + parts.profile->FontConfigFile().string()};
    try {
        parts.process.emplace(options.soffice, args, environment, leftovers);
    } catch (const std::system_error& e) {
        throw startError(std::string(texts::kOfficeCannotRun).append(e.what()));
    }

    parts.watchdog.emplace(*parts.process);
    parts.watchdog->Arm(kStartLimit);
    try {
        parts.uno = ConnectUno(
            pipeName, [&] { return parts.process->WaitForEnd(milliseconds(0)); }, kStartLimit);
    } catch (const OfficeStartError& e) {
        std::string cause = e.what();
        if (parts.process->WaitForEnd(milliseconds(0)) && parts.process->ExitStatus()) {
            cause.append(" (").append(ExitText(*parts.process->ExitStatus())).append(")");
        }
        throw startError(cause);
    }
    // A soffice that did not load the replacer could not replace a single file.
    css::uno::Reference<css::task::XJob> replacerJob;
    try {
        replacerJob = NewReplacer(parts.uno);
    } catch (const css::uno::Exception& e) {
        throw startError(Error::Because(texts::kOfficeNoReplacer, CaughtExceptionText(e)).Text());
    }
    if (!replacerJob.is()) {
        throw startError(Error::Because(texts::kOfficeNoReplacer, replacer.string()).Text());
    }
    parts.watchdog->Disarm();
    parts.link.emplace(EngineLink{parts.uno,
                                  *parts.watchdog,
                                  *parts.process,
                                  options.fileLimit,
                                  workFolder,
                                  {},
                                  replacerJob,
                                  {},
                                  {}});
}

LibreOfficeEngine::~LibreOfficeEngine() {
    QuitApplication();
}

Result<std::unique_ptr<OfficeFile>> LibreOfficeEngine::Open(OfficeFileKind kind,
                                                            const stdfs::path& source,
                                                            const stdfs::path& target) {
    EngineLink& link = *m_parts->link;
    // Inside the engine a failure is an exception, as UNO's are; here it becomes the file's error.
    try {
        if (IsLost()) {
            link.ThrowLost();
        }
        return std::unique_ptr<OfficeFile>(
            std::make_unique<LibreOfficeFile>(link, kind, source, target));
    } catch (const std::exception& e) {
        return Error(e.what());
    }
}

bool LibreOfficeEngine::IsLost() const {
    return m_parts->quit || m_parts->link->IsLost();
}

void LibreOfficeEngine::QuitApplication() {
    Parts& parts = *m_parts;
    if (parts.quit) {
        return;
    }
    parts.quit = true;
    bool terminated = false;
    if (!parts.link->IsLost()) {
        parts.watchdog->Arm(kQuitLimit);
        try {
            terminated = parts.uno.desktop->terminate();
        } catch (const css::uno::Exception&) {
            // It went while it was asked to go: what is left of it is killed below.
        }
        parts.watchdog->Disarm();
    }
    parts.link->replacer.clear();
    parts.uno = UnoSession();
    if (!terminated || !parts.process->WaitForEnd(kQuitLimit)) {
        parts.process->Kill();
    }
    parts.process->WaitForEnd(milliseconds::max());
    parts.pipeFiles.Remove();
    parts.profile.reset();
}

pid_t LibreOfficeEngine::ProcessGroup() const {
    return m_parts->process->Group();
}

std::size_t LibreOfficeEngine::PeakResidentBytes() const {
    return m_parts->process->PeakResidentBytes();
}

const stdfs::path& LibreOfficeEngine::ProfileFolder() const {
    return m_parts->profileFolder;
}

const std::vector<stdfs::path>& LibreOfficeEngine::PipeFiles() const {
    return m_parts->pipeFiles.paths;
}

UnoSession& LibreOfficeEngine::Session() {
    return m_parts->uno;
}

}  // namespace trovane::libreoffice
