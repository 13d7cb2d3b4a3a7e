#include "core/batch/template_walk.h"

#include <algorithm>
#include <cerrno>

#include "core/files/file_system.h"
#include "texts.h"

namespace trovane {

namespace {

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

    int Walk(const std::string& folder) {
        std::vector<std::string> names;
        if (fs::FsResult listed = fs::ListFolder(folder, names); !listed.ok()) {
            m_problems.push_back({folder, Cause(texts::kWalkCannotList, listed)});
            return 0;
        }
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            if (m_stopped || (m_keepGoing && !m_keepGoing(++m_listed))) {
                m_stopped = true;
                return 1;
            }
            std::string path = folder + '/' + name;
            fs::EntryInfo info;
            if (fs::FsResult queried = fs::QueryEntry(path, info); !queried.ok()) {
                if (queried.error().value() != ENOENT || fs::IsSymlink(path)) {
                    m_problems.push_back({path, Cause(texts::kWalkCannotQuery, queried)});
                }
                continue;
            }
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
            if (std::find(m_ancestors.begin(), m_ancestors.end(), id) != m_ancestors.end()) {
                m_problems.push_back({path, texts::kWalkLinkCycle});
                continue;
            }
            m_list.push_back({path, true});
            m_ancestors.push_back(id);
            Walk(path);
            m_ancestors.pop_back();
        }
        return 1;
    }

    void Enter(const std::string& folder) {
        fs::EntryInfo info;
        if (fs::QueryEntry(folder, info).ok()) {
            m_ancestors.push_back({info.device, info.inode});
        }
    }

  private:
    // Only a link can lead there, or a folder reached through one; a path that cannot be resolved
    // is queried and reported by the walk itself.
    bool LeadsIntoExcluded(const std::string& path, fs::EntryKind kind) const {
        if (m_excluded == nullptr || (kind != fs::EntryKind::kFolder && !fs::IsSymlink(path))) {
            return false;
        }
        std::filesystem::path real;
        return fs::CanonicalPath(path, real).ok() && fs::LiesWithin(real, *m_excluded);
    }

    static std::string Cause(const char* what, const fs::FsResult& result) {
        return std::string(what).append(" (").append(result.reason()).append(")");
    }

    std::vector<TemplateEntry>& m_list;
    std::vector<BatchProblem>& m_problems;
    std::vector<FolderId> m_ancestors;  // the folders on the current path, the top one first
    const std::filesystem::path* m_excluded;
    const std::function<bool(std::size_t)>& m_keepGoing;
    std::size_t m_listed = 0;
    bool m_stopped = false;
};

}  // namespace

int CollectTemplateEntries(const std::string& folder, std::vector<TemplateEntry>& list,
                           std::vector<BatchProblem>& problems,
                           const std::filesystem::path* excluded,
                           const std::function<bool(std::size_t)>& keepGoing) {
    TreeWalk walk(list, problems, excluded, keepGoing);
    walk.Enter(folder);
    return walk.Walk(folder);
}

}  // namespace trovane
