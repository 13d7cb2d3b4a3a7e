/*
 * Lists everything below a template folder, each folder before its contents, and notes what it has
 * to pass over as a problem instead of giving up. CollectTemplateEntries sets up a TreeWalk,
 * enters the top folder and starts Walk, which calls itself for each subfolder. The ancestor
 * stack, the count of names and the stop flag are shared by all levels of that recursion.
 */
#include "core/batch/template_walk.h"

#include <algorithm>
#include <cerrno>

#include "core/files/file_system.h"
#include "texts.h"

namespace trovane {

namespace {

// Device and inode together identify a folder by whatever path or link it was reached.
struct FolderId {
    std::uint64_t device;
    std::uint64_t inode;
    friend bool operator==(const FolderId&, const FolderId&) = default;
};

class TreeWalk {
  public:
    TreeWalk(std::vector<TemplateEntry>& list, std::vector<BatchProblem>& problems,
             const std::filesystem::path* excluded,
             const std::function<bool(std::size_t)>& keepGoing)
        : m_list(list), m_problems(problems), m_excluded(excluded), m_keepGoing(keepGoing) {}

    // Gives 0 only when this folder itself cannot be listed. A walk that was stopped gives 1, like
    // a complete one.
    int Walk(const std::string& folder) {
        Result<std::vector<std::string>> listed = fs::ListFolder(folder);
        if (!listed) {
            m_problems.push_back({folder, Cause(texts::kWalkCannotList, listed.error())});
            return 0;
        }
        std::vector<std::string>& names = listed.value();
        // Sorted by name, so the result does not depend on the order in which the file system
        // lists its entries.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            // The caller is asked before each name is looked at; an empty function means it is
            // never asked. Once it has said no, m_stopped makes the outer levels return at their
            // next name without asking again.
            if (m_stopped || (m_keepGoing && !m_keepGoing(++m_listed))) {
                m_stopped = true;
                return 1;
            }
            std::string path = folder + '/' + name;
            const Result<fs::EntryInfo> queried = fs::QueryEntry(path);
            if (!queried) {
                // An entry deleted since the listing is passed over silently. A link whose target
                // is missing gives ENOENT too, but is itself still there, so it is reported.
                if (queried.error().code() != ENOENT || fs::IsSymlink(path)) {
                    m_problems.push_back({path, Cause(texts::kWalkCannotQuery, queried.error())});
                }
                continue;
            }
            const fs::EntryInfo& info = queried.value();
            // Checked before the entry is listed or entered, so nothing of the excluded folder
            // gets into the list by way of a link.
            if (LeadsIntoExcluded(path, info.kind)) {
                m_problems.push_back({std::move(path), texts::kWalkIntoOutput});
                continue;
            }
            if (info.kind == fs::EntryKind::kOther) {
                m_problems.push_back({std::move(path), texts::kWalkNotRegularFile});
                continue;
            }
            if (info.kind == fs::EntryKind::kFile) {
                m_list.push_back({std::move(path), false});
                continue;
            }
            FolderId id{info.device, info.inode};
            // Only the folders on the current path are compared, not all that were visited. Two
            // links side by side to one folder are therefore both walked, while a link in a/b that
            // leads back to a is refused, as it would never end.
            if (std::find(m_ancestors.begin(), m_ancestors.end(), id) != m_ancestors.end()) {
                m_problems.push_back({path, texts::kWalkLinkCycle});
                continue;
            }
            m_list.push_back({path, true});
            m_ancestors.push_back(id);
            // The result is not needed: if the subfolder cannot be listed, the call has noted the
            // problem, and the folder itself stays in the list.
            Walk(path);
            m_ancestors.pop_back();
        }
        return 1;
    }

    // Has to come before Walk, so that a link back to the top folder is recognised at its first
    // occurrence. A failed query adds nothing and is not reported here.
    void Enter(const std::string& folder) {
        if (const Result<fs::EntryInfo> info = fs::QueryEntry(folder)) {
            m_ancestors.push_back({info.value().device, info.value().inode});
        }
    }

  private:
    // Only a link can lead there, or a folder reached through one; a path that cannot be resolved
    // is queried and reported by the walk itself.
    bool LeadsIntoExcluded(const std::string& path, fs::EntryKind kind) const {
        if (m_excluded == nullptr || (kind != fs::EntryKind::kFolder && !fs::IsSymlink(path))) {
            return false;
        }
        const Result<std::filesystem::path> real = fs::CanonicalPath(path);
        return real.ok() && fs::LiesWithin(real.value(), *m_excluded);
    }

    static std::string Cause(const char* what, const Error& error) {
        return std::string(what).append(" (").append(error.cause()).append(")");
    }

    std::vector<TemplateEntry>& m_list;
    std::vector<BatchProblem>& m_problems;
    std::vector<FolderId> m_ancestors;  // the folders on the current path, the top one first
    const std::filesystem::path* m_excluded;
    // Held by reference like the lists, so the caller's function has to outlive the walk.
    const std::function<bool(std::size_t)>& m_keepGoing;
    // Names met so far in all folders, including those then passed over.
    std::size_t m_listed = 0;
    bool m_stopped = false;
};

}  // namespace

// Both lists are appended to and not cleared, and what was found before a stop stays in them.
int CollectTemplateEntries(const std::string& folder, std::vector<TemplateEntry>& list,
                           std::vector<BatchProblem>& problems,
                           const std::filesystem::path* excluded,
                           const std::function<bool(std::size_t)>& keepGoing) {
    TreeWalk walk(list, problems, excluded, keepGoing);
    walk.Enter(folder);
    return walk.Walk(folder);
}

}  // namespace trovane
