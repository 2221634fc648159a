// SPDX-License-Identifier: MIT
#include "script/names.h"

#include <charconv>
#include <functional>
#include <map>

#include "app/modes.h"
#include "basic/numtext.h"
#include "events/events.h"
#include "gestures/platoon_area.h"
#include "script/tokens.h"

namespace app::script {

namespace {

// Turns a name from a script into text. printValue cuts off a property after a dot and sends it to
// the readers for pictures, scroll bars and visibility; a bare name is tried as a text box, a menu
// entry, a scalar and last an indexed entry. The two tables map names to small functions that read
// the form when called, so the text is current at each request. All lookups share one rule:
// nullopt means that the name, index or property is unknown, while an empty string means that it
// is known but has nothing to show.
std::string num(double v) {
    return basic::shortestText(v);
}
// Kept apart from the double version because widening first would expose the float's rounding:
// 0.1f gives "0.1" here, but as a double its shortest text is 0.10000000149011612. The 32 bytes
// hold any shortest float, so "?" is only a fallback.
std::string num(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}
std::string flag(bool v) {
    return v ? "1" : "0";
}
// An absent value becomes an empty string rather than nullopt, so a script can print it without
// the name being reported as unknown.
std::string optionalNum(const std::optional<double>& v) {
    return v ? num(*v) : std::string();
}

using Scalar = std::function<std::string(Form&)>;
using Indexed = std::function<std::optional<std::string>(Form&, int)>;

// Both numbers go out with one space between them, so bounds of 1.5 and 20 read "1.5 20".
std::string boundsText(const std::optional<model::MeasurementMemory::Bounds>& b) {
    return b ? num(b->low) + " " + num(b->high) : std::string();
}

// The table is built on the first call and kept for the rest of the run. std::less<> lets find()
// take a string_view without making a std::string from it. A new name needs one entry here, and
// printValue then finds it.
const std::map<std::string, Scalar, std::less<>>& scalars() {
    // The casts to double in these entries choose between the two num() overloads: an integer
    // converts equally well to double and to float, so passing one directly would be ambiguous and
    // not compile. Fields passed without a cast keep their own precision.
    static const std::map<std::string, Scalar, std::less<>> table = {
        {"ML", [](Form& f) { return num(double(f.ML)); }},
        {"ActivePic", [](Form& f) { return num(double(f.ActivePic)); }},
        {"NotLoadedYet", [](Form& f) { return flag(f.NotLoadedYet); }},
        {"segLength", [](Form& f) { return num(f.segLength); }},
        {"tf", [](Form& f) { return num(f.tf); }},
        {"xf", [](Form& f) { return num(f.xf); }},
        {"plotSpeedsInLine", [](Form& f) { return flag(f.plotSpeedsInLine); }},
        {"plotEtaInLine", [](Form& f) { return flag(f.plotEtaInLine); }},
        {"pickColor", [](Form& f) { return num(double(f.pickColor)); }},
        {"circleDiameter", [](Form& f) { return num(double(f.circleDiameter)); }},
        {"XY2ok", [](Form& f) { return flag(f.XY2ok); }},
        {"waveSpeed", [](Form& f) { return num(f.waveSpeed); }},
        {"seriesNumber", [](Form& f) { return num(double(f.seriesNumber)); }},
        {"iClicks_save", [](Form& f) { return num(double(f.iClicks_save)); }},
        {"connectQK", [](Form& f) { return flag(f.connectQK); }},
        {"measureCount", [](Form& f) { return num(double(f.measureCount)); }},
        {"qkSize", [](Form& f) { return num(f.qkSize); }},
        {"Fscroll", [](Form& f) { return num(f.Fscroll); }},
        {"lastVScroll", [](Form& f) { return num(double(f.lastVScroll)); }},
        {"lastV", [](Form& f) { return optionalNum(f.lastV); }},
        {"lastK", [](Form& f) { return optionalNum(f.lastK); }},
        // The bounds of the last measurement's values, "low high", empty without.
        {"lastVBounds", [](Form& f) { return boundsText(f.lastVBounds); }},
        {"lastKBounds", [](Form& f) { return boundsText(f.lastKBounds); }},
        {"lastQBounds", [](Form& f) { return boundsText(f.lastQBounds); }},
        {"lastQ", [](Form& f) { return num(f.lastQ); }},
        // The last area's values from the lane's extracted paths; empty without them.
        {"pathsV",
         [](Form& f) {
             // Two things can be absent here: the whole lastExact result, and the value inside it.
             // Both print as an empty string.
             return f.lanePaths.lastExact ? optionalNum(f.lanePaths.lastExact->v) : std::string();
         }},
        {"pathsK",
         [](Form& f) {
             return f.lanePaths.lastExact ? optionalNum(f.lanePaths.lastExact->k) : std::string();
         }},
        {"pathsQ",
         [](Form& f) {
             // Unlike its two neighbours this value is not optional, so it is missing only when
             // lastExact is.
             return f.lanePaths.lastExact ? num(f.lanePaths.lastExact->q) : std::string();
         }},
        {"lastSpeed", [](Form& f) { return num(f.lastSpeed); }},
        {"areaColor", [](Form& f) { return num(double(f.areaColor)); }},
        {"nAreas", [](Form& f) { return num(double(f.nAreas)); }},
        {"areaIndex", [](Form& f) { return num(double(f.areaIndex)); }},
        {"currentDir", [](Form& f) { return f.currentDir.string(); }},
        {"PointerMode", [](Form& f) { return std::string(menuDef(PointerMode(f)).name); }},
        {"Label4",
         [](Form& f) {
             // A copy is changed, not the caption on the form. Carriage returns become bars so
             // that a caption of several lines prints as one: "a\rb" gives "a|b".
             std::string s = f.Label4.caption;
             for (char& c : s)
                 if (c == '\r') c = '|';
             return s;
         }},
        {"Check1", [](Form& f) { return flag(f.Check1.checked); }},
        {"Check3", [](Form& f) { return flag(f.Check3.checked); }},
        {"Command1", [](Form& f) { return flag(f.Command1.visible); }},
        {"Command2", [](Form& f) { return flag(f.Command2.visible); }},
        {"HScroll3", [](Form& f) { return num(double(f.HScroll3.value)); }},
        {"VScroll4", [](Form& f) { return num(double(f.VScroll4.value)); }},
        {"formWidth", [](Form& f) { return num(f.formWidth); }},
        {"formHeight", [](Form& f) { return num(f.formHeight); }},
        {"inkLevel", [](Form& f) { return num(double(f.ink.rule.level())); }},
        {"suggestedInkLevel",
         [](Form& f) {
             // Empty while no level has been suggested, which a script can tell apart from a
             // suggested level of 0.
             return f.ink.suggestedLevel ? num(double(*f.ink.suggestedLevel)) : std::string();
         }},
        {"crossingAtRunCentre", [](Form& f) { return flag(f.ink.crossingAtRunCentre); }},
        {"MaxW", [](Form& f) { return num(f.MaxW); }},
        {"MaxH", [](Form& f) { return num(f.MaxH); }},
        {"gestureOn", [](Form& f) { return flag(f.gestureOn); }},
        {"waveSlope", [](Form& f) { return num(gestures::waveSlope(f)); }},
        {"qkWidth", [](Form& f) { return num(double(f.qkWidth)); }},
        {"qkHeight", [](Form& f) { return num(double(f.qkHeight)); }},
        {"Qmax", [](Form& f) { return num(f.Qmax); }},
        {"Kjam", [](Form& f) { return num(f.Kjam); }},
        {"lastQKPoint", [](Form& f) { return num(f.lastQKPointX) + " " + num(f.lastQKPointY); }},
        {"lastQKSeries", [](Form& f) { return num(f.lastQKSeries); }},
        {"qkDragOn", [](Form& f) { return flag(f.qkDragOn); }},
        {"qkDragX", [](Form& f) { return num(f.qkDragX); }},
        {"qkDragY", [](Form& f) { return num(double(f.qkDragY)); }},
        {"qkOffX", [](Form& f) { return num(f.qkOffX); }},
        {"qkOffY", [](Form& f) { return num(f.qkOffY); }},
        {"importTimeResolution", [](Form& f) { return num(f.import.timeResolution); }},
        {"importDistanceResolution", [](Form& f) { return num(f.import.distanceResolution); }},
    };
    return table;
}

// Valid indexes run from 0 to kRegionSlots - 1. Anything else gives nullopt, so printValue treats
// the name as unknown instead of reading outside the table.
std::optional<std::string> corner(const CornerTable& table, int i) {
    if (i < 0 || i >= kRegionSlots) return std::nullopt;
    return num(table[i]);
}

// Corner c (0 for corner 1 .. 3 for corner 4) of batch record i, 0..150.
std::optional<std::string> areaCorner(const Form& f, int i, int c, bool column) {
    // The limit is the current size of areaRecords, so it follows the container. Only i is
    // checked; c comes from the fixed entries in indexed(), which pass 0 to 3.
    if (i < 0 || i >= static_cast<int>(f.areaRecords.size())) return std::nullopt;
    const AreaRecord& r = f.areaRecords[i];
    return num(column ? r.X[c] : r.Y[c]);
}

// Works like scalars(), but each function also gets the index from the name and must check it
// itself, since the sizes differ from entry to entry. For example "areaX3(5)" calls areaCorner
// with record 5, corner 2 and column true, and so prints r.X[2] of that record.
const std::map<std::string, Indexed, std::less<>>& indexed() {
    static const std::map<std::string, Indexed, std::less<>> table = {
        {"X1", [](Form& f, int i) { return corner(f.X1, i); }},
        {"Y1", [](Form& f, int i) { return corner(f.Y1, i); }},
        {"X2", [](Form& f, int i) { return corner(f.X2, i); }},
        {"Y2", [](Form& f, int i) { return corner(f.Y2, i); }},
        {"X3", [](Form& f, int i) { return corner(f.X3, i); }},
        {"Y3", [](Form& f, int i) { return corner(f.Y3, i); }},
        {"X4", [](Form& f, int i) { return corner(f.X4, i); }},
        {"Y4", [](Form& f, int i) { return corner(f.Y4, i); }},
        {"areaX1", [](Form& f, int i) { return areaCorner(f, i, 0, true); }},
        {"areaY1", [](Form& f, int i) { return areaCorner(f, i, 0, false); }},
        {"areaX2", [](Form& f, int i) { return areaCorner(f, i, 1, true); }},
        {"areaY2", [](Form& f, int i) { return areaCorner(f, i, 1, false); }},
        {"areaX3", [](Form& f, int i) { return areaCorner(f, i, 2, true); }},
        {"areaY3", [](Form& f, int i) { return areaCorner(f, i, 2, false); }},
        {"areaX4", [](Form& f, int i) { return areaCorner(f, i, 3, true); }},
        {"areaY4", [](Form& f, int i) { return areaCorner(f, i, 3, false); }},
        {"stepperLast",
         [](Form& f, int i) -> std::optional<std::string> {
             if (i < 0 || i >= static_cast<int>(f.stepperLast.size())) return std::nullopt;
             return num(double(f.stepperLast[i]));
         }},
        {"VScroll1",
         [](Form& f, int i) -> std::optional<std::string> {
             // Limited by kStepperCount, the same bound the `step` command applies before it uses
             // this array.
             if (i < 0 || i >= kStepperCount) return std::nullopt;
             return num(double(f.VScroll1[i].value));
         }},
        {"qkX0",
         [](Form& f, int i) -> std::optional<std::string> {
             if (i < 0 || i >= static_cast<int>(f.qkX0.size())) return std::nullopt;
             return num(double(f.qkX0[i]));
         }},
        {"qkY0",
         [](Form& f, int i) -> std::optional<std::string> {
             if (i < 0 || i >= static_cast<int>(f.qkY0.size())) return std::nullopt;
             return num(double(f.qkY0[i]));
         }},
        // Entry i of the crossing list as its column and row.
        {"crossPoints",
         [](Form& f, int i) -> std::optional<std::string> {
             if (i < 0 || i >= static_cast<int>(f.crossPoints.size())) return std::nullopt;
             // The column comes first, so an entry at column 12 and row 7 prints "12 7".
             return num(f.crossPoints[i].col) + " " + num(f.crossPoints[i].row);
         }},
        {"imageFiles",
         [](Form& f, int i) -> std::optional<std::string> {
             if (i < 0 || i >= kImageFileNames) return std::nullopt;
             return f.imageFiles[i];
         }},
    };
    return table;
}

// The property names are matched exactly, including case, and two differ from the fields they
// read: SmallChange is smallStep and LargeChange is largeStep.
std::optional<std::string> scrollProperty(const ScrollBar& bar, std::string_view property) {
    if (property == "Value") return num(double(bar.value));
    if (property == "Min") return num(double(bar.min));
    if (property == "Max") return num(double(bar.max));
    if (property == "SmallChange") return num(double(bar.smallStep));
    if (property == "LargeChange") return num(double(bar.largeStep));
    return std::nullopt;
}

std::optional<std::string> pictureProperty(Form& form, PicRef ref, std::string_view property) {
    // pictureRef accepts any index, so this is where a picture that does not exist is caught. It
    // gives nullopt, the same answer as an unknown property.
    const surface::Surface* picture = surfaceOf(form, ref);
    if (!picture) return std::nullopt;
    const surface::Surface& s = *picture;
    if (property == "Visible") return flag(s.visible());
    if (property == "Left") return num(s.left());
    if (property == "Top") return num(s.top());
    if (property == "Width") return num(s.width());
    if (property == "Height") return num(s.height());
    // The modes are enumerations, so they print as their underlying numbers; renumbering an
    // enumerator would change what scripts see.
    if (property == "ScaleMode") return num(double(static_cast<int>(s.scaleMode())));
    if (property == "DrawMode") return num(double(static_cast<int>(s.drawMode())));
    if (property == "ZOrder") return num(double(s.zOrder()));
    return std::nullopt;
}

}  // namespace

// Only the form of the name is judged, and an index is required: "picLg(0)" gives PicRef{true, 0},
// while a bare "pic" gives nullopt. Callers must ask surfaceOf whether the picture exists before
// using it.
std::optional<PicRef> pictureRef(std::string_view name) {
    IndexedName n = splitIndex(name);
    if (!n.ok || !n.index) return std::nullopt;
    if (n.base == "pic") return PicRef{false, *n.index};
    if (n.base == "picLg") return PicRef{true, *n.index};
    return std::nullopt;
}

std::optional<std::string> printValue(Form& form, std::string_view name) {
    std::string_view property;
    // Splits at the first dot: "pic(2).Left" becomes the name "pic(2)" and the property "Left".
    // The property has to be taken first, because the next step shortens the name it is cut from.
    if (auto dot = name.find('.'); dot != std::string_view::npos) {
        property = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    // A name with a property is settled inside this block and never falls through to the plain
    // lookups below, so an unknown property cannot print the control's main value by mistake.
    if (!property.empty()) {
        // Once the name reads as a picture the answer is final, even when it is nullopt.
        if (auto ref = pictureRef(name)) return pictureProperty(form, *ref, property);
        if (name == "HScroll3") return scrollProperty(form.HScroll3, property);
        if (name == "VScroll4") return scrollProperty(form.VScroll4, property);
        // Text boxes and the two buttons offer only this property.
        if (property == "Visible") {
            if (auto id = textByName(name)) return flag(form.text(*id).visible);
            if (name == "Command1") return flag(form.Command1.visible);
            if (name == "Command2") return flag(form.Command2.visible);
        }
        return std::nullopt;
    }
    // The order decides which meaning wins if a name were in more than one group. Bare HScroll3
    // and VScroll4 reach the scalar table and print the same as their Value property; bare
    // Command1 and Command2 print their visibility.
    if (auto id = textByName(name)) return form.text(*id).text;
    if (auto menu = menuByName(name)) return flag(form.menu(*menu).checked);
    if (auto it = scalars().find(name); it != scalars().end()) return it->second(form);
    // Tried last, and only with an index present: "qkX0" alone gives nullopt, "qkX0(1)" reads
    // entry 1. The scalar table was searched with the whole name, so a scalar written with an
    // index is not found there.
    IndexedName n = splitIndex(name);
    if (n.ok && n.index)
        if (auto it = indexed().find(n.base); it != indexed().end())
            return it->second(form, *n.index);
    return std::nullopt;
}

}  // namespace app::script
