// The shared entry-point code: the version split and the free curve's parameters.
// Acceptance of whole versions is tested on the loaded plug-in.
#include <gtest/gtest.h>

#include "object/folvane.h"
#include "object/folvane_plugin.h"
#include "plugin_entry.h"

namespace {

using plugin_entry::splitVersion;
using plugin_entry::VersionParts;

// Each row pairs a version text with the four numbers splitVersion must give for it.
struct SplitRow {
    const char *text;
    VersionParts parts;
};

// Each SplitRow in the instantiation below becomes its own test, named by index.
class VersionSplit : public ::testing::TestWithParam<SplitRow> {};

TEST_P(VersionSplit, FourPartsTheHostsWay)
{
    EXPECT_EQ(splitVersion(QString::fromUtf8(GetParam().text)), GetParam().parts);
}

// Besides four plain fields, the rows fix the edge cases: "3.3.2" fills its fourth part by reading
// from the start again, a non-numeric field such as "x" gives 0, a fifth field is dropped and
// empty text gives four zeros.
INSTANTIATE_TEST_SUITE_P(Texts, VersionSplit,
                         ::testing::Values(SplitRow{"3.3.2.5883", {3, 3, 2, 5883}}, SplitRow{"3.3.10.0", {3, 3, 10, 0}},
                                           SplitRow{"3.3", {3, 3, 3, 3}}, // missing '.' restarts at 0
                                           SplitRow{"3.3.2", {3, 3, 2, 3}}, SplitRow{"7", {7, 7, 7, 7}},
                                           SplitRow{"", {0, 0, 0, 0}}, SplitRow{"10.x.2.7", {10, 0, 2, 7}},
                                           SplitRow{"4.0.0.0.9", {4, 0, 0, 0}}));

TEST(FolvanePluginParameters, TheFreeCurveRow)
{
    const plugin_entry::Parameters &p = XYPictureDomain::folvanePluginParameters();
    EXPECT_STREQ(p.registrationName, "qovi_folvane");
    // Addresses are compared, so classObject must hand back the one static class object itself.
    EXPECT_EQ(&p.classObject(), &XYPictureDomain::Folvane::get_static_class());
    EXPECT_FALSE(p.initDebugLine);
    EXPECT_STREQ(p.needVersionPrefix, "__plugin_need_version is ");
    EXPECT_EQ(plugin_entry::logFileName(p), "XYPicture10.log");
}

} // namespace
