// Runs the test function named on the command line in whichever test class has it (CTest runs
// one function per test), or every function of every class without a name.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <vector>

#include "ui/table/table_ui_tests.h"

int main(int argc, char** argv) {
    // Nothing of the user's own: a private home, runtime, configuration and cache folder.
    QTemporaryDir home;
    if (!home.isValid()) {
        std::fprintf(stderr, "cannot create a temporary home folder\n");
        return 1;
    }
    for (const char* name : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        qputenv(name, home.path().toLocal8Bit());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(trovane::testing::NewFontMappingTest());
    tests.push_back(trovane::testing::NewGridDisplayTest());
    tests.push_back(trovane::testing::NewGridEditTest());
    tests.push_back(trovane::testing::NewGridCommandTest());
    tests.push_back(trovane::testing::NewGridPrintTest());
    tests.push_back(trovane::testing::NewColumnTitlesDialogTest());

    if (argc > 1 && argv[1][0] != '-') {
        const QByteArray signature = QByteArray(argv[1]) + "()";
        for (const auto& test : tests) {
            if (test->metaObject()->indexOfMethod(signature.constData()) >= 0) {
                return QTest::qExec(test.get(), argc, argv);
            }
        }
        std::fprintf(stderr, "no test function %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const auto& test : tests) {
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures;
}
