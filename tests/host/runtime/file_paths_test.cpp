/*
 * Tests Qovi_GetFilePath and Qovi_ConvertToAbsPath against a temporary tree of folders, files and
 * symbolic links with one allowed folder. Qovi_GetFilePath only checks and never changes its
 * argument. Qovi_ConvertToAbsPath writes the resolved real path back only when it returns
 * path_rewritten, and otherwise leaves the string as it was given. Relative paths are taken from
 * the first allowed folder, and links are followed before the inside or outside decision. An
 * injected answer replaces a call's result until it is set back to 0.
 */
#include "qovi_tools.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "standin_test.h"

using namespace qovi::standin;

namespace {

// realpath resolves links and "." and ".."; on failure this returns an empty string.
std::string real_path(const std::string &p)
{
    char buffer[PATH_MAX];
    return realpath(p.c_str(), buffer) ? std::string(buffer) : std::string();
}

// root/allowed/{data.csv, sub/inner.csv, folder/, link_in, link_out, dangling,
// link_sub, link_abs, loop}
// root/outside/secret.csv, root/allowed2/other.csv
class FilePathsTest : public StandinTest {
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        std::string tmpl = testing::TempDir() + "qovi_paths_XXXXXX";
        ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
        // The root is stored resolved, so expected paths built from it match the resolved paths
        // the conversion writes back even if the temporary folder is reached through a link.
        root = real_path(tmpl);
        allowed = root + "/allowed";
        for (const std::string &d :
             {allowed, allowed + "/sub", allowed + "/folder", root + "/outside", root + "/allowed2"})
            ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
        for (const std::string &f : {allowed + "/data.csv", allowed + "/sub/inner.csv", root + "/outside/secret.csv",
                                     root + "/allowed2/other.csv"})
            std::ofstream(f) << "1,2\n";
        // Link targets are relative to the link's folder: link_in stays inside, link_out leads
        // outside, dangling names nothing, link_sub names a folder, link_abs has an absolute
        // target and loop names itself.
        ASSERT_EQ(symlink("data.csv", (allowed + "/link_in").c_str()), 0);
        ASSERT_EQ(symlink("../outside/secret.csv", (allowed + "/link_out").c_str()), 0);
        ASSERT_EQ(symlink("missing.csv", (allowed + "/dangling").c_str()), 0);
        ASSERT_EQ(symlink("sub", (allowed + "/link_sub").c_str()), 0);
        ASSERT_EQ(symlink((allowed + "/data.csv").c_str(), (allowed + "/link_abs").c_str()), 0);
        ASSERT_EQ(symlink("loop", (allowed + "/loop").c_str()), 0);
        // Only the allowed folder is allowed; its sibling allowed2 shares the name prefix but
        // stays outside.
        set_allowed_folders({allowed});
    }

    void TearDown() override
    {
        // The root is quoted so the shell treats it as one argument.
        const std::string command = "rm -rf '" + root + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        StandinTest::TearDown();
    }

    std::string root, allowed;
};

// Each row gives the code each call returns and the string left after conversion.
TEST_F(FilePathsTest, AcceptanceTable)
{
    struct Case {
        std::string path;
        int check; // Qovi_GetFilePath
        int convert; // Qovi_ConvertToAbsPath
        std::string result; // the path after Qovi_ConvertToAbsPath
    };
    const std::string data = allowed + "/data.csv";
    // An already canonical path gives path_ok and is not rewritten; the allowed folder itself
    // counts as outside; "data.csv/" and the embedded-NUL path are not found; "sub/." is a folder,
    // not a file; a self-referring link is not found.
    const Case cases[] = {
        {data, path_ok, path_ok, data},
        {"data.csv", path_ok, path_rewritten, data},
        {"./sub/../data.csv", path_ok, path_rewritten, data},
        {allowed + "/sub/inner.csv", path_ok, path_ok, allowed + "/sub/inner.csv"},
        {"link_in", path_ok, path_rewritten, data},
        {"missing.csv", path_not_found, path_not_found, "missing.csv"},
        {"dangling", path_not_found, path_not_found, "dangling"},
        {"folder", path_not_file, path_not_file, "folder"},
        {allowed, path_outside, path_outside, allowed},
        {"../outside/secret.csv", path_outside, path_outside, "../outside/secret.csv"},
        {root + "/outside/secret.csv", path_outside, path_outside, root + "/outside/secret.csv"},
        {"link_out", path_outside, path_outside, "link_out"},
        {root + "/allowed2/other.csv", path_outside, path_outside, root + "/allowed2/other.csv"},
        {"link_sub/../data.csv", path_ok, path_rewritten, data},
        {"link_abs", path_ok, path_rewritten, data},
        {allowed + "//sub/./inner.csv", path_ok, path_rewritten, allowed + "/sub/inner.csv"},
        {"data.csv/", path_not_found, path_not_found, "data.csv/"},
        {"data.csv/..", path_not_found, path_not_found, "data.csv/.."},
        {"sub/.", path_not_file, path_not_file, "sub/."},
        {"loop", path_not_found, path_not_found, "loop"},
        {"", path_empty, path_empty, ""},
        {std::string("data.csv\0/../x", 14), path_not_found, path_not_found, std::string("data.csv\0/../x", 14)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::string checked = c.path;
        EXPECT_EQ(Qovi_GetFilePath(checked), c.check);
        // The check must leave its argument exactly as given.
        EXPECT_EQ(checked, c.path);
        std::string converted = c.path;
        EXPECT_EQ(Qovi_ConvertToAbsPath(converted), c.convert);
        EXPECT_EQ(converted, c.result);
    }
}

// Both allowed folders accept absolute paths, but relative names resolve only against the first,
// so data.csv, which lies only in the second, is not found.
TEST_F(FilePathsTest, EveryAllowedFolderCountsAndTheFirstAnchorsRelativePaths)
{
    set_allowed_folders({root + "/allowed2", allowed});
    std::string p = allowed + "/data.csv";
    EXPECT_EQ(Qovi_GetFilePath(p), path_ok);
    p = "other.csv";
    EXPECT_EQ(Qovi_ConvertToAbsPath(p), path_rewritten);
    EXPECT_EQ(p, root + "/allowed2/other.csv");
    p = "data.csv";
    EXPECT_EQ(Qovi_GetFilePath(p), path_not_found);
}

// However the allowed folder is spelled, it allows what it resolves to.
TEST_F(FilePathsTest, AllowedFolderSpellingsAllowTheFolderTheyResolveTo)
{
    // alias is a link to the allowed folder.
    ASSERT_EQ(symlink("allowed", (root + "/alias").c_str()), 0);
    for (const std::string &folder : {root + "/alias", allowed + "/", allowed + "/./", root + "/outside/../allowed"}) {
        SCOPED_TRACE(folder);
        set_allowed_folders({folder});
        std::string p = allowed + "/sub/inner.csv";
        EXPECT_EQ(Qovi_GetFilePath(p), path_ok);
        p = root + "/alias/data.csv";
        EXPECT_EQ(Qovi_ConvertToAbsPath(p), path_rewritten);
        // A path given through the alias is written back in its resolved form under allowed.
        EXPECT_EQ(p, allowed + "/data.csv");
        p = root + "/outside/secret.csv";
        EXPECT_EQ(Qovi_GetFilePath(p), path_outside);
        p = "link_out";
        // However the folder is spelled, a link that leads out of it is still refused.
        EXPECT_EQ(Qovi_GetFilePath(p), path_outside);
    }
}

TEST_F(FilePathsTest, NoAllowedFolderRefusesEverything)
{
    // An empty list refuses every path, and the conversion leaves the string unchanged.
    set_allowed_folders({});
    std::string p = allowed + "/data.csv";
    EXPECT_EQ(Qovi_GetFilePath(p), path_outside);
    p = "data.csv";
    EXPECT_EQ(Qovi_ConvertToAbsPath(p), path_outside);
    EXPECT_EQ(p, "data.csv");
}

TEST_F(FilePathsTest, InjectedAnswers)
{
    // The injected 3 affects only the conversion: the check still succeeds, and the failed
    // conversion leaves the string as it was.
    inject_path_failure(PathCall::convert_to_abs_path, 3);
    std::string p = "data.csv";
    EXPECT_EQ(Qovi_GetFilePath(p), path_ok);
    EXPECT_EQ(Qovi_ConvertToAbsPath(p), 3);
    EXPECT_EQ(p, "data.csv");
    inject_path_failure(PathCall::get_file_path, 1);
    EXPECT_EQ(Qovi_GetFilePath(p), 1);
    // Injecting 0 restores the real behaviour for each call.
    inject_path_failure(PathCall::get_file_path, 0);
    inject_path_failure(PathCall::convert_to_abs_path, 0);
    EXPECT_EQ(Qovi_GetFilePath(p), path_ok);
    EXPECT_EQ(Qovi_ConvertToAbsPath(p), path_rewritten);
}

// Uses no fixture; reset() sets the default allowed folder from the current directory at the time
// of the call.
TEST(FilePathsDefaultTest, DefaultAllowsTheCurrentDirectory)
{
    reset();
    std::string tmpl = testing::TempDir() + "qovi_cwd_XXXXXX";
    ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
    char old[PATH_MAX];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    ASSERT_EQ(chdir(tmpl.c_str()), 0);
    std::ofstream("here.csv") << "1\n";
    // A second reset after chdir makes the default pick up the new directory.
    reset();
    std::string p = "here.csv";
    EXPECT_EQ(Qovi_ConvertToAbsPath(p), path_rewritten);
    // The result is the real path, so the temporary folder is resolved before the comparison.
    EXPECT_EQ(p, real_path(tmpl) + "/here.csv");
    ASSERT_EQ(chdir(old), 0);
    EXPECT_EQ(std::system(("rm -rf '" + tmpl + "'").c_str()), 0);
    reset();
}

} // namespace
