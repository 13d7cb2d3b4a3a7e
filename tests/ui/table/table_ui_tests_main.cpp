// Runs the test function named on the command line in whichever test class has it (CTest runs
// one function per test), or every function of every class without a name. -functions lists the
// functions of every class, which is where CTest's list of them comes from.
#include <QApplication>
#include <QMetaMethod>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <vector>

#include "support/private_home.h"
#include "ui/table/table_ui_tests.h"

namespace {

// What Qt Test's own -functions prints for one class (which exits after the first class): the
// private slots without arguments, but for the _data functions and init and cleanup.
void PrintTestFunctions(const QMetaObject& test) {
    for (int i = 0; i < test.methodCount(); ++i) {
        const QMetaMethod method = test.method(i);
        const QByteArray name = method.name();
        if (method.methodType() != QMetaMethod::Slot || method.access() != QMetaMethod::Private ||
            method.parameterCount() != 0 || method.returnMetaType().id() != QMetaType::Void ||
            name.endsWith("_data") || name == "initTestCase" || name == "cleanupTestCase" ||
            name == "init" || name == "cleanup") {
            continue;
        }
        std::printf("%s\n", method.methodSignature().constData());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const trovane::testing::PrivateHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    std::vector<std::unique_ptr<QObject>> tests;
    tests.push_back(trovane::testing::NewFontMappingTest());
    tests.push_back(trovane::testing::NewGridDisplayTest());
    tests.push_back(trovane::testing::NewGridEditTest());
    tests.push_back(trovane::testing::NewGridCommandTest());
    tests.push_back(trovane::testing::NewGridFindTest());
    tests.push_back(trovane::testing::NewGridPrintTest());
    tests.push_back(trovane::testing::NewColumnTitlesDialogTest());

    if (argc > 1 && std::strcmp(argv[1], "-functions") == 0) {
        for (const auto& test : tests) {
            PrintTestFunctions(*test->metaObject());
        }
        return 0;
    }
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
