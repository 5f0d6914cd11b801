#include "class_registry.h"
#include "common/expression.h"
#include "datasave.h"
#include "logger.h"
#include "qovi_tools.h"
#include "rtdb.h"
#include "rtti.h"
#include "standin_test.h"

using namespace qovi::standin;

namespace {

// A minimal class to register, so registered_classes() has something for reset to clear.
class Named : public rtti::clazz_c {
public:
    std::string get_name() const override { return "Named"; }
    int get_id() const override { return 1; }
};

using ResetTest = StandinTest;

TEST_F(ResetTest, EverythingReturnsToDefaults)
{
    Named clazz;
    int heard = 0;
    const int id = add_variable("v", VariableType::integer, 1);
    inject_variable_failure(id, VariableOp::get);
    define_group("g", {{"a", QOVI_VT_INT32}});
    void *handle = nullptr;
    const char *names[] = {"a"};
    // Leaves a history cursor open; open_history_cursors() must read 0 after reset.
    ASSERT_EQ(DataSave_Open(&handle, "g", names, 1, 0, -1, 0), 0);
    inject_history_failure(HistoryOp::open);
    force_every_script_failure();
    __register_class(&clazz);
    set_tick_count(99);
    set_directory(0, "/nowhere");
    set_allowed_folders({});
    set_language(2052);
    set_monitor_listener([&heard](const MonitorEntry &) { ++heard; });
    monitor_report(10, 1, "x", 1);

    reset();

    EXPECT_EQ(variable_count(), 0);
    // -260 is what a lookup of an undefined name answers, so "v" is gone.
    EXPECT_EQ(Rtdb_SvrGetDataIDFromName("v"), -260);
    EXPECT_EQ(open_history_cursors(), 0);
    EXPECT_TRUE(monitor_reports().empty());
    EXPECT_TRUE(registry_events().empty());
    EXPECT_TRUE(registered_classes().empty());
    EXPECT_EQ(Qovi_GetTickCount(), 0);
    // Directory 0 is back on its default, the working directory, instead of "/nowhere".
    EXPECT_STRNE(Qovi_GetDirectory(0), "/nowhere");
    EXPECT_EQ(language(), 1033);

    // The injected failures and forced results are gone too.
    const int again = add_variable("v", VariableType::integer, 3);
    int value = 0;
    EXPECT_EQ(Rtdb_SvrGetInt(again, &value), 0);
    define_group("g", {{"a", QOVI_VT_INT32}});
    EXPECT_EQ(DataSave_Open(&handle, "g", names, 1, 0, -1, 0), 0);
    EXPECT_EQ(DataSave_Close(&handle), 0);
    Script::ValueType result;
    const std::vector<uint8_t> three =
        qovi::common::compile_expression("3", [](const std::string &) { return -1; }).code;
    // A nonzero answer means the run succeeded; had the forced failure survived it would be 0.
    EXPECT_NE(script_SvrRunProg(three.data(), static_cast<int>(three.size()), result, nullptr), 0);
    EXPECT_EQ(result.getFloat(), 3);
    monitor_report(10, 1, "x", 1);
    // The report before reset reached the listener; the one after does not, so heard stays 1.
    EXPECT_EQ(heard, 1);
}

} // namespace
