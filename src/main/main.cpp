// SPDX-License-Identifier: MIT
// kymolane [PATH]: the window, opening the image set or bitmap PATH at start-up (the file
// dialog when none is given). kymolane --script FILE: a session replayed headless.
// kymolane measure ...: many image sets measured without a window (main/measure_main.h).
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include "app/form.h"
#include "app/settings.h"
#include "events/events.h"
#include "extract_command.h"
#include "measure_main.h"
#include "script/script_runner.h"
#include "window/main_window.h"
#include "window/qt_ui.h"

namespace {

constexpr std::string_view kUsage =
    "usage: kymolane [PATH]          open the window with the image set or bitmap PATH\n"
    "       kymolane --script FILE   replay a session headless (FILE - reads standard input)\n"
    "       kymolane --script FILE --show\n"
    "                                replay it in the window, which stays open afterwards\n"
    "       kymolane measure --regions REGIONS.csv [--out results.csv] [-j N] SET...\n"
    "                                measure many image sets without a window\n"
    "       kymolane extract SET     every trajectory of the image set SET as vectors (files)\n"
    "       kymolane --help | --version\n"
    "exit status: 0 done, 1 a measure set failed, 2 bad arguments or script error,\n"
    "             3 out of memory, 4 the results table cannot be written\n";

struct Options {
    std::optional<std::string> path;
    std::optional<std::string> script;
    bool show = false;
    bool help = false;
    bool version = false;
};

// The command line, or nullopt after telling what is wrong with it.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--show") {
            options.show = true;
        } else if (arg == "--script") {
            if (i + 1 == argc || options.script) {
                std::cerr << "kymolane: --script takes one FILE\n";
                return std::nullopt;
            }
            options.script = argv[++i];
        } else if (arg.starts_with('-') || options.path) {
            std::cerr << "kymolane: unexpected argument '" << arg << "'\n";
            return std::nullopt;
        } else {
            options.path = std::string(arg);
        }
    }
    if (options.show && !options.script) {
        std::cerr << "kymolane: --show goes with --script FILE\n";
        return std::nullopt;
    }
    if (options.script && options.path) {
        std::cerr << "kymolane: a script takes no PATH\n";
        return std::nullopt;
    }
    return options;
}

int runScript(int argc, char** argv, const std::string& file) {
    // Replays need no display; an explicit platform choice is kept.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    return app::script::runScriptFile(file, std::cout, std::cerr);
}

// The window following a replayed session; it stays open once the script has ended.
class ShownReplay final : public app::script::ScriptObserver {
public:
    void started(app::Form& form) override {
        m_window = std::make_unique<app::window::MainWindow>(form);
        m_window->show();
        QApplication::processEvents();
    }
    void afterCommand(app::Form&) override {
        m_window->sync();
        QApplication::processEvents();
    }
    void finished(app::Form&) override {
        m_window->sync();
        QApplication::exec();
        m_window.reset();
    }

private:
    std::unique_ptr<app::window::MainWindow> m_window;
};

int runShownScript(int argc, char** argv, const std::string& file) {
    QApplication app(argc, argv);
    ShownReplay replay;
    return app::script::runScriptFile(file, std::cout, std::cerr, &replay);
}

int runWindow(int argc, char** argv, const std::optional<std::string>& path) {
    QApplication app(argc, argv);
    app::window::QtUi ui;
    app::Form form(ui);
    app::UserSettings settings;  // the user's folders, kept between runs
    form.settings = &settings;
    app::window::MainWindow window(form);
    ui.attach(&window);
    window.showMaximized();
    // Start-up runs once the window is on screen, as the form's Load event does.
    QTimer::singleShot(0, &window, [&] {
        std::optional<std::filesystem::path> file;
        if (path) file = std::filesystem::path(*path);
        app::formLoad(form, file);
        window.sync();
    });
    return app.exec();
}

int run(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "measure")
        return kymomain::runMeasure(argc - 1, argv + 1);
    if (argc > 1 && std::string_view(argv[1]) == "extract")
        return kymomain::runExtract(argc, argv, std::cout, std::cerr);
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return 2;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    if (options->version) {
        std::cout << "kymolane " << KYMO_VERSION << "\n";
        return 0;
    }
    if (options->script && options->show) return runShownScript(argc, argv, *options->script);
    if (options->script) return runScript(argc, argv, *options->script);
    return runWindow(argc, argv, options->path);
}

}  // namespace

int main(int argc, char** argv) {
    // Memory running out ends the program with a message, never as a silent success.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "kymolane: out of memory; stopped\n";
        return 3;
    }
}
