/*
 * Registers a gtest global environment that creates a QGuiApplication before any test runs and
 * destroys it after the last, choosing the offscreen platform when QT_QPA_PLATFORM is unset or
 * empty.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <memory>

namespace {

// Text drawing needs the font database of a QGuiApplication (offscreen under ctest).
class GuiTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    // QGuiApplication keeps references to argc and argv, so they live in members that outlive
    // m_app.
    int m_argc = 1;
    char m_name[16] = "test_shapes";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

// Runs during static initialisation; gtest takes ownership of the environment.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GuiTestEnvironment);

} // namespace
