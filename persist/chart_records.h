#pragma once
#include "archive_class.h"
#include "archive_reader.h"

#include "model/wlayout.h"
#include "model/wmeasurement.h"
#include "model/wtemplate.h"
#include "model/wtextformat.h"
#include "model/wtextlayout.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ArchiveStringArray;

// The classes of chart and template files as they are read: each record holds the model values
// read so far and borrowed pointers to the records it refers to. Nothing here is trusted yet; the
// chart reader checks the whole graph before it builds a chart from it.
//
// Structural refusals while loading (a null or a back-reference where the format does not allow
// one, an array element of the wrong class) fail the reader with BadClass, the archive's "object of
// the wrong class", so they end in the same report as every other damaged file.

// Each record's s_class is the class record written for it, with its current schema: WTemplate 1,
// WLayoutList 0, WLayout 3, WTextLayout 2, WTextFormat 1, WMeasurement 0, WObNTree 0, WDiagElement 0.

// Every class a chart file may name: the chart classes and the three collections.
const ArchiveRegistry& chartRegistry();

enum class NullRef { Allowed, Refused };
// A reference that must introduce a new object of T (an embedded value, never shared): a
// back-reference fails with BadClass, and so does null unless allowed.
template <class T>
T* getNewObject(ArchiveReader& reader, NullRef null)
{
    T* object = reader.getObjectOf<T>();
    if (!reader.failed() &&
        (reader.lastWasBackReference() || (object == nullptr && null == NullRef::Refused)))
        reader.fail(ArchiveFailure::BadClass);
    return reader.failed() ? nullptr : object;
}

// The reader of one chart file: the archive plus what the classes need to know while loading.
class ChartArchiveReader final : public ArchiveReader {
public:
    ChartArchiveReader(ByteSource& source, bool posterOverlap);

    // Set while the template reads its border element: converted layouts get border fields.
    bool m_readingBorder = false;
    // A layout or text layout was converted from schema 0.
    bool m_converted = false;
    // The PosterOverlap preference: a schema-0 template's Poster print style becomes Overlapped.
    const bool m_posterOverlap;
};

class MeasurementRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    WMeasurement value;
};

class TextFormatRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    std::unique_ptr<WTextFormat> value = std::make_unique<WTextFormat>();
};

class TextLayoutRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    WTextLayout value;
};

class LayoutRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    // Until the chart is built the record owns the layout; object stays valid after it moves.
    std::unique_ptr<WLayout> layout = std::make_unique<WLayout>();
    WLayout* const object = layout.get();
};

class LayoutListRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    std::vector<LayoutRecord*> layouts;
};

class ElementRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    std::optional<std::vector<std::string>> texts;
    LayoutRecord* layout = nullptr; // never null once loaded
    bool layoutShared = false;      // the layout was a back-reference to one read earlier
    std::uint16_t marks = 0;
};

class TemplateRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    // The scalar settings; layouts, names and border are filled when the chart is built.
    std::unique_ptr<WTemplate> settings = std::make_unique<WTemplate>();
    std::array<LayoutRecord*, DEFAULT_SLOT_COUNT> slots{};
    LayoutListRecord* layouts = nullptr;
    std::vector<std::string> fieldNames;
    std::vector<std::string> borderFieldNames;
    ElementRecord* border = nullptr;
};

class TreeRecord final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    struct Node {
        std::int16_t level; // as stored: negated for the remembered box
        ElementRecord* box;
    };
    std::vector<Node> nodes;
};
