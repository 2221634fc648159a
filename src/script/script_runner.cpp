// SPDX-License-Identifier: MIT
#include "script/script_runner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <streambuf>

#include "app/ink.h"
#include "app/settings.h"
#include "basic/messages.h"
#include "basic/numtext.h"
#include "events/events.h"
#include "script/names.h"
#include "script/script_ui.h"
#include "script/tokens.h"

namespace app::script {

namespace {

// Replays a script as a series of events on a real form. runScriptFile opens the source and wraps
// its descriptor in a DescriptorBuffer; runScript takes lines from it, splits them into words and
// hands each non-blank line to one Session, which checks the words and calls the form's event
// functions. Start-up waits until the first command that needs it, so answers, seeds and settings
// given earlier are already in place. Problems travel as two exception types, and runScript turns
// the first one into a message with its line number and status 2.
struct ScriptError {
    std::string reason;
};

// A script that cannot be read to its end (a read error on its file or pipe).
struct ScriptReadError {
    std::string reason;
};

// The bytes of a file or pipe by descriptor; a read error is thrown as ScriptReadError, so
// that it cannot pass for the end of the script.
class DescriptorBuffer final : public std::streambuf {
public:
    // The descriptor is borrowed: this class does not close it, so it must stay open for as long
    // as the buffer is read.
    explicit DescriptorBuffer(int fd) : m_fd(fd) {}

protected:
    // Called by the stream when the bytes in memory are used up. It refills the buffer with
    // whatever one read delivers, so a pipe's lines are available as they arrive. to_int_type
    // keeps a byte of 0xFF from being taken for the end.
    int_type underflow() override {
        for (;;) {
            const ssize_t n = ::read(m_fd, m_bytes, sizeof m_bytes);
            if (n > 0) {
                setg(m_bytes, m_bytes, m_bytes + n);
                return traits_type::to_int_type(m_bytes[0]);
            }
            if (n == 0) return traits_type::eof();
            // A read broken off by a signal is simply repeated; any other error leaves by
            // exception.
            if (errno != EINTR) throw ScriptReadError{std::strerror(errno)};
        }
    }

private:
    int m_fd;
    char m_bytes[1 << 16];
};

enum class LineRead { Line, End, TooLong };

// The next line without its line end (LF or CR LF). Reading stops at a line longer than
// kMaxScriptLine, so that a script of one endless line (a device) cannot exhaust memory.
LineRead readScriptLine(std::istream& in, std::string& line) {
    line.clear();
    // The stream buffer is read directly because the reading functions of std::istream catch
    // exceptions and only set badbit. ScriptReadError would be swallowed there and the failure
    // would look like the end of the script.
    std::streambuf* bytes = in.rdbuf();
    bool any = false, tooLong = false;
    for (;;) {
        const int c = bytes->sbumpc();
        if (c == std::char_traits<char>::eof()) break;
        // Tells an empty line from the end: "a\n\nb" gives "a", "" and "b", and only then End. A
        // last line without a line end still counts.
        any = true;
        if (c == '\n') break;
        // Tested after the line end and before storing, so exactly kMaxScriptLine bytes followed
        // by LF are accepted and one byte more is refused. A CR before the LF counts towards the
        // limit, as it is removed only afterwards.
        if (line.size() == kMaxScriptLine) {
            tooLong = true;
            break;
        }
        line.push_back(static_cast<char>(c));
    }
    if (tooLong) return LineRead::TooLong;
    if (!any) return LineRead::End;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LineRead::Line;
}

// One scripted session: the form, its platform, and the start-up that runs lazily before the
// first command that is not an answer or a seed.
class Session {
public:
    Session(std::ostream& out, std::ostream& err) : m_out(out), m_ui(err), m_form(m_ui) {}

    void run(const std::vector<std::string>& t);
    Form& form() { return m_form; }
    // Start-up runs here if no command caused it, so even an empty script loads and unloads the
    // form. The observer is told first, while the form is still loaded.
    void finish(ScriptObserver* observer) {
        startIfNeeded();
        if (observer) observer->finished(m_form);
        formUnload(m_form);
    }
    bool quit() const { return m_form.quitRequested; }

private:
    void startIfNeeded() {
        if (m_started) return;
        // Set before the call, so formLoad is entered at most once per session.
        m_started = true;
        formLoad(m_form);
    }
    // The counts include the command word itself: "menu NAME" is 2.
    void need(const std::vector<std::string>& t, size_t min, size_t max, const char* usage) {
        if (t.size() < min || t.size() > max) throw ScriptError{std::string("usage: ") + usage};
    }
    double number(const std::string& text) {
        auto v = basic::parseNumber(text);
        if (!v) throw ScriptError{"malformed number \"" + text + "\""};
        return *v;
    }
    int integer(const std::string& text) {
        const double v = number(text);
        // Checked before converting: a double outside int's range has no int value.
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
            throw ScriptError{"the number \"" + text + "\" is out of range (whole numbers from " +
                              std::to_string(std::numeric_limits<int>::min()) + " to " +
                              std::to_string(std::numeric_limits<int>::max()) + ")"};
        if (v != std::floor(v)) throw ScriptError{"not a whole number \"" + text + "\""};
        return static_cast<int>(v);
    }
    TextId textBox(const std::string& name) {
        auto id = textByName(name);
        if (!id) throw ScriptError{"unknown text box \"" + name + "\""};
        return *id;
    }
    PicRef picture(const std::string& name) {
        auto ref = pictureRef(name);
        // Because existence is checked here, callers can use surfaceOf on the result without
        // testing for null.
        if (!ref || !surfaceOf(m_form, *ref)) throw ScriptError{"no picture \"" + name + "\""};
        return *ref;
    }
    MouseButton button(const std::vector<std::string>& t, size_t at) {
        // A missing word means the left button, so "press P X Y" is a left press.
        if (t.size() <= at || t[at] == "left") return MouseButton::Left;
        if (t[at] == "right") return MouseButton::Right;
        if (t[at] == "middle") return MouseButton::Middle;
        if (t[at] == "none") return MouseButton::None;
        throw ScriptError{"unknown button \"" + t[at] + "\""};
    }
    void pointer(const std::vector<std::string>& t);

    std::ostream& m_out;
    // Must stay declared before m_form: members are built in this order, and the form is
    // constructed with a reference to this object or its use, and is destroyed before it.
    ScriptUi m_ui;
    Form m_form;
    bool m_started = false;
};

void Session::pointer(const std::vector<std::string>& t) {
    const std::string& cmd = t[0];
    if (cmd == "dblclick") {
        need(t, 2, 2, "dblclick P");
        dblClick(m_form, picture(t[1]));
        return;
    }
    if (cmd == "drag") {
        need(t, 6, 6, "drag P X1 Y1 X2 Y2");
        PicRef ref = picture(t[1]);
        // The numbers are parsed before the first event is sent, so a malformed one cannot leave a
        // drag half done with the button down.
        const double x1 = number(t[2]), y1 = number(t[3]), x2 = number(t[4]), y2 = number(t[5]);
        mouseDown(m_form, ref, MouseButton::Left, 0, x1, y1);
        // One move straight to the end point stands for the whole path; a script that needs points
        // in between uses press, move and release.
        mouseMove(m_form, ref, MouseButton::Left, 0, x2, y2);
        mouseUp(m_form, ref, MouseButton::Left, 0, x2, y2);
        return;
    }
    need(t, 4, 5, "press|move|release P X Y [left|right|middle|none]");
    PicRef ref = picture(t[1]);
    const double x = number(t[2]), y = number(t[3]);
    const MouseButton b = button(t, 4);
    if (cmd == "press") mouseDown(m_form, ref, b, 0, x, y);
    if (cmd == "move") mouseMove(m_form, ref, b, 0, x, y);
    if (cmd == "release") mouseUp(m_form, ref, b, 0, x, y);
}

// Expects at least one word; runScript skips blank lines before calling. The commands up to
// `setting` return before start-up, all others come after it.
void Session::run(const std::vector<std::string>& t) {
    const std::string& cmd = t[0];
    if (cmd == "answer") {
        need(t, 2, 2, "answer TEXT");
        m_ui.queueAnswer(t[1]);
        return;
    }
    if (cmd == "cancel") {
        need(t, 1, 1, "cancel");
        // nullopt marks a cancelled question, which differs from an answer with empty text.
        m_ui.queueAnswer(std::nullopt);
        return;
    }
    if (cmd == "seed") {
        need(t, 2, 2, "seed N");
        const double v = number(t[1]);
        constexpr double kSeedEnd = 18446744073709551616.0;  // 2^64, exact as a double
        // The upper bound is exclusive because 2^64 - 1 has no exact double, and converting 2^64
        // or more would be undefined. The seed passes through a double, so above 2^53 neighbouring
        // whole numbers can give the same seed.
        if (!(v >= 0 && v < kSeedEnd) || v != std::floor(v))
            throw ScriptError{"the seed must be a whole number from 0 to 18446744073709551615"};
        m_form.random.seed(static_cast<std::uint64_t>(v));
        return;
    }
    if (cmd == "setting") {
        need(t, 3, 3, "setting NAME VALUE");
        if (t[1] != kBackupFolderKey && t[1] != kNgsimFolderKey && t[1] != kTrackBaseFolderKey)
            throw ScriptError{"unknown setting \"" + t[1] + "\" (" + kBackupFolderKey + ", " +
                              kNgsimFolderKey + " or " + kTrackBaseFolderKey + ")"};
        m_form.settings->setValue(t[1], t[2]);
        return;
    }
    // Comes before the command word is matched, so even an unknown command starts the form up
    // before it is refused.
    startIfNeeded();
    if (cmd == "menu") {
        need(t, 2, 2, "menu NAME");
        auto id = menuByName(t[1]);
        if (!id) throw ScriptError{"unknown menu entry \"" + t[1] + "\""};
        menuClick(m_form, *id);
    } else if (cmd == "type") {
        need(t, 3, 3, "type CONTROL TEXT");
        setText(m_form, textBox(t[1]), t[2]);
    } else if (cmd == "keys") {
        need(t, 3, 3, "keys CONTROL TEXT");
        TextId id = textBox(t[1]);
        // Each character is a separate text change, unlike `type`, which sets the text once. The
        // current text is read again every time, so a change made while handling one character is
        // kept for the next: "12" typed after "5" sends "51", then "512".
        for (char c : t[2]) setText(m_form, id, m_form.text(id).text + c);
    } else if (cmd == "check" || cmd == "uncheck") {
        need(t, 2, 2, "check|uncheck CONTROL");
        if (t[1] != "Check1" && t[1] != "Check3")
            throw ScriptError{"unknown check box \"" + t[1] + "\""};
        setCheck(m_form, t[1] == "Check1" ? CheckId::Check1 : CheckId::Check3, cmd == "check");
    } else if (cmd == "click") {
        need(t, 2, 2, "click CONTROL");
        if (t[1] != "Command1" && t[1] != "Command2")
            throw ScriptError{"unknown button \"" + t[1] + "\""};
        buttonClick(m_form, t[1] == "Command1" ? ButtonId::Command1 : ButtonId::Command2);
    } else if (cmd == "step") {
        need(t, 3, 3, "step N up|down");
        const int i = integer(t[1]);
        if (i < 0 || i >= kStepperCount) throw ScriptError{"no stepper VScroll1(" + t[1] + ")"};
        if (t[2] != "up" && t[2] != "down") throw ScriptError{"step direction must be up or down"};
        // Up lowers the value and down raises it: from 5, up asks for 4 and down for 6.
        stepperTo(m_form, i, m_form.VScroll1[i].value + (t[2] == "up" ? -1 : 1));
    } else if (cmd == "scroll") {
        need(t, 3, 3, "scroll HScroll3|VScroll4 VALUE");
        if (t[1] != "HScroll3" && t[1] != "VScroll4")
            throw ScriptError{"unknown scroll bar \"" + t[1] + "\""};
        scrollTo(m_form, t[1] == "HScroll3" ? ScrollId::HScroll3 : ScrollId::VScroll4,
                 integer(t[2]));
    } else if (cmd == "press" || cmd == "move" || cmd == "release" || cmd == "dblclick" ||
               cmd == "drag") {
        pointer(t);
    } else if (cmd == "ink") {
        need(t, 2, 2, "ink LEVEL|default");
        chooseInkLevel(m_form, t[1]);
    } else if (cmd == "print") {
        need(t, 2, 2, "print NAME");
        auto value = printValue(m_form, t[1]);
        // Only nullopt is an error; an empty value prints as a blank line.
        if (!value) throw ScriptError{"unknown name \"" + t[1] + "\""};
        m_out << *value << "\n";
        // Flushed per line, so a program reading the output sees each value as soon as it is
        // printed.
        m_out.flush();
    } else if (cmd == "save") {
        need(t, 3, 3, "save P FILE");
        const basic::Status saved = surfaceOf(m_form, picture(t[1]))->saveShownPicture(t[2]);
        if (!saved) throw ScriptError{basic::describe(saved.problem())};
    } else {
        throw ScriptError{"unknown command \"" + cmd + "\""};
    }
}

}  // namespace

int runScript(std::istream& in, std::ostream& out, std::ostream& err, ScriptObserver* observer) {
    Session session(out, err);
    if (observer) observer->started(session.form());
    std::string line;
    int lineNumber = 0;
    for (;;) {
        // Counted before reading, from 1, and for blank lines too, so a message names the line as
        // an editor numbers it.
        ++lineNumber;
        try {
            const LineRead read = readScriptLine(in, line);
            if (read == LineRead::End) break;
            if (read == LineRead::TooLong)
                throw ScriptError{"the line is longer than " + std::to_string(kMaxScriptLine) +
                                  " bytes"};
            Tokens tokens = splitLine(line);
            if (!tokens.error.empty()) throw ScriptError{tokens.error};
            if (tokens.items.empty()) continue;
            session.run(tokens.items);
            if (observer) observer->afterCommand(session.form());
        } catch (const ScriptError& e) {
            err << "script:" << lineNumber << ": " << e.reason << "\n";
            // The first error ends the replay without finish(), so neither finished() nor
            // formUnload is called from here.
            return 2;
        } catch (const ScriptReadError& e) {
            err << "script:" << lineNumber << ": the script cannot be read on: " << e.reason
                << "\n";
            return 2;
        }
        // Checked after afterCommand, so the observer still sees the command that asked to quit,
        // but finished() is not called.
        if (session.quit()) return 0;
    }
    session.finish(observer);
    return 0;
}

int runScriptFile(const std::string& file, std::ostream& out, std::ostream& err,
                  ScriptObserver* observer) {
    // Descriptor 0 is standard input and stays in use when the file is "-".
    int fd = 0;
    if (file != "-") {
        // A pipe is read as standard input is; a folder holds no script.
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        // Opening a folder for reading can succeed, so it is recognised here and not left to fail
        // at the first read.
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            ::close(fd);
            err << "script: cannot read \"" << file << "\": it is a folder\n";
            return 2;
        }
        if (fd < 0) {
            err << "script: cannot read \"" << file << "\": " << std::strerror(errno) << "\n";
            return 2;
        }
    }
    DescriptorBuffer buffer(fd);
    std::istream in(&buffer);
    const int status = runScript(in, out, err, observer);
    // Standard input was not opened here, so it is left open.
    if (fd != 0) ::close(fd);
    return status;
}

}  // namespace app::script
