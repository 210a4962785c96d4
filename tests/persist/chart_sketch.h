/*
 * Builds the bytes of a chart file from parts that a test can replace one by one.
 * ChartSketch::bytes() writes the template record by running header, slots, list, names and border
 * in turn, then runs the tree part after that record. The default parts hold no data of their own:
 * they read the sketch's fields when they run, so a field or part changed before bytes() takes
 * effect. Nested records go through the put functions above the struct, and all of them write to
 * the one archive passed along.
 */
#pragma once
// Hand-made chart files for the reader tests: a minimal valid chart written through the archive,
// each part replaceable so a test can write it the way an old program version, a damaged disk or
// a hostile sender would.
#include "persist/archive_bytes.h"
#include "persist/archive_collections.h"
#include "persist/archive_writer.h"
#include "persist/chart_records.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

using Part = std::function<void(ArchiveWriter&)>;

inline void putMeasures(ArchiveWriter& w, std::uint16_t value = 254)
{
    for (int i = 0; i < 16; ++i)
        w.putEmbedded(MeasurementRecord::s_class, [&](ArchiveWriter& a) { a.putWord(value); });
}

// A current-schema text layout with default values and no text style.
inline void putTextLayout(ArchiveWriter& w, std::uint8_t kind = FK_TEXT)
{
    // The writes below follow the record's field order, so a value added, dropped or moved shifts
    // what a reader takes for each later field.
    w.putEmbedded(TextLayoutRecord::s_class, [&](ArchiveWriter& a) {
        a.putWord(0x0110);
        a.putByte(1);
        a.putWord(0);
        a.putByte(kind);
        a.putByte(0);
        for (std::uint16_t width : {127, 1270, 127})
            a.putEmbedded(MeasurementRecord::s_class, [&](ArchiveWriter& b) { b.putWord(width); });
        a.putString("");
        a.putString("");
        a.putNull();
    });
}

struct LayoutSketch {
    std::string name = "L";
    std::uint16_t useCount = 1;
    std::size_t fields = 0;           // text layouts in m_fieldLayouts
    // None and 0 differ: none writes a null in place of the array, 0 writes an array without
    // elements.
    std::optional<std::size_t> autos; // text layouts in m_autoLayouts; none: null
    std::vector<std::int16_t> arrangement{AR_ZONE_END, AR_ZONE_END, AR_ZONE_END, AR_ZONE_END, AR_ZONE_END};
    Part fieldElement = [](ArchiveWriter& w) { putTextLayout(w); }; // each of the `fields` elements
};

inline LayoutSketch named(std::string name, std::optional<std::size_t> autos = std::nullopt)
{
    LayoutSketch layout;
    layout.name = std::move(name);
    layout.autos = autos;
    return layout;
}

// A current-schema layout, shared by identity like the program's own.
inline void putLayout(ArchiveWriter& w, const LayoutSketch& layout)
{
    // The address of the sketch identifies the layout in the archive. Pass the same LayoutSketch
    // wherever the layout is meant to be the same one; a copy with equal fields has another
    // address.
    w.putObject(&layout, LayoutRecord::s_class, [&](ArchiveWriter& a) {
        a.putString(layout.name);
        a.putWord(layout.useCount);
        a.putDword(0x00108111);
        a.putWord(0);
        a.putDword(0);
        a.putWord(0);
        a.putWord(0);
        a.putDword(0);
        a.putDword(0x00FFFFFF);
        a.putDword(0);
        a.putByte(0x1B);
        a.putByte(0);
        putMeasures(a);
        putObArray(a, layout.fields, [&](ArchiveWriter& b, std::size_t) { layout.fieldElement(b); });
        if (layout.autos)
            putObArray(a, *layout.autos, [](ArchiveWriter& b, std::size_t) { putTextLayout(b, FK_COUNTER); });
        else
            a.putNull();
        // The signed codes become words modulo 0x10000, so a test can put in a negative one: -1 is
        // written as 0xFFFF.
        const std::vector<std::uint16_t> words(layout.arrangement.begin(), layout.arrangement.end());
        putWordArray(a, words);
    });
}

// Texts and layout come as parts, so either can be a null, a shared layout or something no real
// chart holds.
inline void putElement(ArchiveWriter& w, const Part& texts, const Part& layout, std::uint16_t marks = 0)
{
    w.putEmbedded(ElementRecord::s_class, [&](ArchiveWriter& a) {
        texts(a);
        layout(a);
        a.putWord(marks);
    });
}

inline Part nullPart()
{
    return [](ArchiveWriter& w) { w.putNull(); };
}

struct ChartSketch {
    // Has to be spelled out, because declaring the copy constructor below takes away the implicit
    // default one.
    ChartSketch() = default;
    ChartSketch(const ChartSketch&) = delete; // the parts refer to this sketch
    ChartSketch& operator=(const ChartSketch&) = delete;

    LayoutSketch layout; // "L", in slot 0 and the list
    // The 3 is the number of automatic text layouts, not the use count, which stays 1.
    LayoutSketch borderLayout = named("B", 3);
    std::vector<std::string> fieldNames;
    std::vector<std::int16_t> levels{1}; // one box per level, all in layout "L"

    Part header = [](ArchiveWriter& w) {
        w.putString("T");
        for (std::uint8_t b : {0, 0, 1, 0})
            w.putByte(b);
    };
    // Nine slots: the layout in slot 0 and nulls in slots 1 to 8.
    Part slots = [this](ArchiveWriter& w) {
        putLayout(w, layout);
        for (int i = 1; i < 9; ++i)
            w.putNull();
    };
    // Passes the same sketch as slot 0, so both places mean one layout object.
    Part list = [this](ArchiveWriter& w) {
        w.putEmbedded(LayoutListRecord::s_class, [&](ArchiveWriter& a) {
            a.putCount(1);
            putLayout(a, layout);
        });
    };
    Part names = [this](ArchiveWriter& w) {
        putStringArray(w, fieldNames);
        putStringArray(w, {});
    };
    Part border = [this](ArchiveWriter& w) {
        putElement(w, nullPart(), [this](ArchiveWriter& a) { putLayout(a, borderLayout); });
    };
    Part box = [this](ArchiveWriter& w) {
        putElement(w, nullPart(), [this](ArchiveWriter& a) { putLayout(a, layout); });
    };
    // The count goes first, then a level word and a box for each entry; the default {1} gives
    // count 1, level 1 and one box. The box part is looked up when this runs, so replacing box
    // alone is enough to change the boxes.
    Part tree = [this](ArchiveWriter& w) {
        w.putEmbedded(TreeRecord::s_class, [&](ArchiveWriter& a) {
            a.putCount(levels.size());
            for (std::int16_t level : levels) {
                a.putWord(static_cast<std::uint16_t>(level));
                box(a);
            }
        });
    };

    std::vector<std::uint8_t> bytes() const
    {
        MemorySink sink;
        ArchiveWriter w(sink);
        w.putEmbedded(TemplateRecord::s_class, [&](ArchiveWriter& a) {
            header(a);
            slots(a);
            a.putByte(0);
            a.putByte(0);
            list(a);
            names(a);
            border(a);
            for (int i = 0; i < 16; ++i)
                a.putDword(0x00FFFFFF);
        });
        tree(w);
        (void)w.finish();
        return sink.bytes();
    }
};
