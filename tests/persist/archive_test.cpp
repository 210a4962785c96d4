/*
 * Checks the archive format in both directions in memory: ArchiveWriter's output is compared with
 * bytes spelled out through ArchiveBytes, and ArchiveReader is fed such bytes, whole or damaged.
 * write() runs a body on a fresh writer and returns the bytes with the failure, if there was one;
 * ReadOne pairs a memory source with a reader that knows the classes in testRegistry(). Class
 * records and objects draw their indices from one counter starting at 1, so the index literals in
 * the tests are running numbers: inserting an object or a class shifts those after it. Failures
 * stick, which lets a test make several calls and check once at the end.
 */
#include "archive_bytes_builder.h"

#include "persist/archive_bytes.h"
#include "persist/archive_class.h"
#include "persist/archive_collections.h"
#include "persist/archive_reader.h"
#include "persist/archive_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Test classes: a point, a point derived from it, a pair of point references, and a class that
// accepts only schema 0 (as a chart class refuses schemas it does not know).
struct Point {
    std::uint16_t x = 0;
    std::uint16_t y = 0;
};

class TestPoint : public ArchiveObject {
public:
    // The class's identity in the archive: the reader finds it by the name in a class record, and
    // archiveClass() returns this same object, so the tests compare addresses.
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override
    {
        // Same order as in putPoint(). If the data ends after x, getWord() returns 0 and the
        // reader is marked failed, so y stays 0 without a check here.
        value.x = reader.getWord();
        value.y = reader.getWord();
    }
    Point value;
};
const ArchiveClass TestPoint::s_class{"TPoint", 2, createArchiveObject<TestPoint>};

// Inherits load(), so its data is the same two words. Only the class record tells it from a
// TestPoint.
class TestColorPoint final : public TestPoint {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
};
// The last argument names the base class. Through it a TColorPoint is accepted where a TestPoint
// is required; the reverse is refused.
const ArchiveClass TestColorPoint::s_class{"TColorPoint", 0, createArchiveObject<TestColorPoint>,
                                           &TestPoint::s_class};

// Reads objects from within load(), so it exercises nesting. A pair takes its index before its
// points are read: as the first object it is 2, its first point's class 3 and that point 4.
class TestPair final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override
    {
        first = reader.getObjectOf<TestPoint>();
        // May return the same object as the first call, when the stream holds a back-reference,
        // and null for a null reference or after a failure. The pair therefore deletes neither
        // pointer.
        second = reader.getObjectOf<TestPoint>();
    }
    TestPoint* first = nullptr;
    TestPoint* second = nullptr;
};
const ArchiveClass TestPair::s_class{"TPair", 0, createArchiveObject<TestPair>};

class TestStrict final : public ArchiveObject {
public:
    static const ArchiveClass s_class;
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override
    {
        // The class record has been read when load() runs, so its schema is known here. There is
        // no data to read: a TestStrict is nothing but its tag, which makes it a cheap filler for
        // the index tests.
        if (reader.keptSchema(s_class) != 0)
            reader.fail(ArchiveFailure::BadSchema);
    }
};
const ArchiveClass TestStrict::s_class{"TStrict", 0, createArchiveObject<TestStrict>};

const ArchiveRegistry& testRegistry()
{
    // Built on the first call, which comes from a running test. By then the static class
    // descriptors defined in other source files are initialised, which a namespace-level registry
    // could not rely on.
    static const ArchiveRegistry registry = [] {
        ArchiveRegistry r;
        // A name that is not registered here is refused with BadClass, as the unknownClass case
        // expects.
        for (const ArchiveClass* cls :
             {&TestPoint::s_class, &TestColorPoint::s_class, &TestPair::s_class, &TestStrict::s_class,
              &ArchiveStringArray::s_class, &ArchiveWordArray::s_class, &ArchiveObArray::s_class})
            r.add(*cls);
        return r;
    }();
    return registry;
}

// The address is the object's identity: a second call with the same Point writes only a
// back-reference and does not run the body. Callers pass named locals, since a temporary's address
// could be reused and mistaken for an object already written.
void putPoint(ArchiveWriter& writer, const Point& point)
{
    writer.putObject(&point, TestPoint::s_class, [&](ArchiveWriter& w) {
        w.putWord(point.x);
        w.putWord(point.y);
    });
}

// No failure value means success. After a failure the bytes are what reached the sink before it.
struct Written {
    std::vector<std::uint8_t> bytes;
    std::optional<ArchiveFailure> failure;
};

Written write(const std::function<void(ArchiveWriter&)>& body)
{
    MemorySink sink;
    ArchiveWriter writer(sink);
    body(writer);
    // finish() hands over the last partly filled transfer, so the sink's bytes are complete only
    // after this call.
    const std::optional<ArchiveFailure> failure = writer.finish();
    return {sink.bytes(), failure};
}

// Reads one object reference of the required class from bytes and checks that nothing follows.
struct ReadOne {
    explicit ReadOne(const std::vector<std::uint8_t>& bytes) : source(bytes), reader(source, testRegistry())
    {
    }
    // Declared before the reader because members are initialised in declaration order and the
    // reader is constructed from the source.
    MemorySource source;
    ArchiveReader reader;
};

TEST(ArchiveWriter, PutsValuesLittleEndian)
{
    const Written w = write([](ArchiveWriter& a) {
        a.putByte(0xAB);
        a.putWord(0x1234);
        // -2 becomes 0xFFFE and is stored as FE FF: negative values go in as two's complement.
        a.putWord(static_cast<std::uint16_t>(-2));
        a.putDword(0x00C08040); // a colour: red 0x40, green 0x80, blue 0xC0
    });
    ASSERT_FALSE(w.failure);
    EXPECT_EQ(w.bytes, (std::vector<std::uint8_t>{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0x40, 0x80, 0xC0, 0x00}));
}

TEST(ArchiveString, LengthPrefixSwitchesAt255AndRoundTrips)
{
    struct Case {
        const char* name;
        std::size_t length;
        std::vector<std::uint8_t> prefix;
    };
    // 255 cannot use the short form because the byte 0xFF announces the long one. So 254 is FE,
    // while 255 is FF followed by the word FF 00.
    const Case cases[] = {
        {"empty", 0, {0x00}},
        {"longestShort", 254, {0xFE}},
        {"shortestLong", 255, {0xFF, 0xFF, 0x00}},
        {"256", 256, {0xFF, 0x00, 0x01}},
        {"longest", 65535, {0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text(c.length, 'x');
        const Written w = write([&](ArchiveWriter& a) { a.putString(text); });
        ASSERT_FALSE(w.failure);
        // Stops here on a wrong size, since std::equal() below would otherwise read past the end
        // of a result shorter than the prefix.
        ASSERT_EQ(w.bytes.size(), c.prefix.size() + c.length);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), w.bytes.begin()));

        ReadOne r(w.bytes);
        EXPECT_EQ(r.reader.getString(), text);
        EXPECT_FALSE(r.reader.failed());
        EXPECT_EQ(r.reader.remaining(), 0u);
    }
}

TEST(ArchiveString, TooLongToStoreFailsInsteadOfBeingCut)
{
    const Written w = write([](ArchiveWriter& a) {
        a.putString(std::string(65536, 'x'));
        // Comes after the failure and must leave no trace. Cut to a word, the length 65536 would
        // be 0 and the string's bytes would be read as whatever comes next.
        a.putByte(1);
    });
    EXPECT_EQ(w.failure, ArchiveFailure::Generic);
    EXPECT_TRUE(w.bytes.empty());
}

TEST(ArchiveWriter, NumbersClassesAndObjectsWithOneCounter)
{
    const Point a{1, 2};
    const Point b{3, 4};
    const Written w = write([&](ArchiveWriter& ar) {
        putPoint(ar, a); // class 1, object 2
        putPoint(ar, b); // object 3, by class index 1
        putPoint(ar, a); // back-reference 2
        // Null is the word 0, which is free because indices start at 1. Neither null nor a
        // back-reference takes an index, so the class record that follows gets 4.
        ar.putNull();
        putStringArray(ar, std::vector<std::string>{"Name", ""}); // class 4, object 5
        putStringArray(ar, {});                                   // object 6
        putPoint(ar, b);                                          // back-reference 3
    });
    ASSERT_FALSE(w.failure);
    // Spelled out with newClass(), classRef() and ref() instead of object(), so the indices are
    // literals and not the result of a second counter.
    const std::vector<std::uint8_t> expected = ArchiveBytes()
                                                   .newClass(2, "TPoint")
                                                   .word(1)
                                                   .word(2)
                                                   .classRef(1)
                                                   .word(3)
                                                   .word(4)
                                                   .ref(2)
                                                   .null()
                                                   .newClass(0, "CStringArray")
                                                   .word(2)
                                                   .str("Name")
                                                   .str("")
                                                   .classRef(4)
                                                   .word(0)
                                                   .ref(3);
    EXPECT_EQ(w.bytes, expected);
}

TEST(ArchiveWriter, EmbeddedObjectsTakeAnIndexButAreNeverReferenced)
{
    const Point p{7, 8};
    const Written w = write([&](ArchiveWriter& ar) {
        const auto zeroPoint = [](ArchiveWriter& a) {
            a.putWord(0);
            a.putWord(0);
        };
        // An embedded object is written without an address, so nothing can refer to it later, yet
        // it takes an index. The class is 1, the two embedded points are 2 and 3, and p is 4.
        ar.putEmbedded(TestPoint::s_class, zeroPoint);
        ar.putEmbedded(TestPoint::s_class, zeroPoint);
        putPoint(ar, p);
        EXPECT_EQ(ar.indexCount(), 4);
    });
    ASSERT_FALSE(w.failure);
    EXPECT_EQ(w.bytes, ArchiveBytes()
                           .newClass(2, "TPoint")
                           .word(0)
                           .word(0)
                           .classRef(1)
                           .word(0)
                           .word(0)
                           .classRef(1)
                           .word(7)
                           .word(8)
                           .bytes());
}

// 0x7FFD objects of one class after its class record: the table then holds 0x7FFE entries, every
// index a tag word can carry.
void fillWordIndices(ArchiveWriter& ar)
{
    // The first call writes the class record as index 1 and its object as 2; the last object gets
    // 0x7FFE.
    for (int i = 0; i < 0x7FFD; ++i)
        ar.putEmbedded(TestStrict::s_class, [](ArchiveWriter&) {});
}

// What the writer puts after fillWordIndices() in IndicesPastTheWordTagsAreEscaped: a new class and
// its object (indices 0x7FFF, 0x8000), a reference to that object, a second object of the new
// class, and one more object of the first class.
ArchiveBytes pastTheWordIndices()
{
    // Plain words would be misread here. Index 0x8000 looks like a new object of class 0, and
    // class 0x7FFF joined with 0x8000 gives 0xFFFF, the mark of a class record. The class record
    // itself carries no index and needs no escape. The closing classRef(1) stays one word, because
    // the size of the index decides, not the size of the table.
    return ArchiveBytes()
        .newClass(2, "TPoint")
        .word(1)
        .word(2)
        .escapedRef(0x8000)
        .escapedClassRef(0x7FFF)
        .word(3)
        .word(4)
        .classRef(1);
}

TEST(ArchiveWriter, IndicesPastTheWordTagsAreEscaped)
{
    const Point p{1, 2};
    const Point q{3, 4};
    const Written w = write([&](ArchiveWriter& ar) {
        fillWordIndices(ar);
        EXPECT_EQ(ar.indexCount(), 0x7FFEu);
        putPoint(ar, p);
        putPoint(ar, p);
        putPoint(ar, q);
        ar.putEmbedded(TestStrict::s_class, [](ArchiveWriter&) {});
        // Four entries on top of 0x7FFE: the TPoint class 0x7FFF, p 0x8000, q 0x8001 and the last
        // TStrict 0x8002. The repeated p adds none.
        EXPECT_EQ(ar.indexCount(), 0x8002u);
    });
    ASSERT_FALSE(w.failure);
    // Up to the last word index the bytes are the ones the format always had.
    ArchiveBytes expected = ArchiveBytes().newClass(0, "TStrict");
    // Starts at 1 because newClass() above already brought the first object.
    for (int i = 1; i < 0x7FFD; ++i)
        expected.classRef(1);
    EXPECT_EQ(w.bytes, expected.append(pastTheWordIndices()).bytes());
}

TEST(ArchiveWriter, CountsFrom0xFFFFTakeADoubleWord)
{
    struct Case {
        const char* name;
        std::size_t count;
        std::vector<std::uint8_t> expected;
    };
    // 0xFFFF is the escape mark and so cannot stand for itself: it is written as the mark and a
    // double word. 100000 is 0x186A0, hence A0 86 01 00 after the mark.
    const Case cases[] = {
        {"zero", 0, {0x00, 0x00}},
        {"largestWord", 0xFFFE, {0xFE, 0xFF}},
        {"firstEscaped", 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {"hundredThousand", 100000, {0xFF, 0xFF, 0xA0, 0x86, 0x01, 0x00}},
        {"largestDword", 0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written w = write([&](ArchiveWriter& ar) { ar.putCount(c.count); });
        EXPECT_FALSE(w.failure);
        EXPECT_EQ(w.bytes, c.expected);
    }
    // 2 to the power of 32 is one more than a double word holds. It fails instead of wrapping to
    // 0.
    const Written tooMany = write([](ArchiveWriter& ar) { ar.putCount(std::size_t{1} << 32); });
    EXPECT_EQ(tooMany.failure, ArchiveFailure::Generic);
}

TEST(ArchiveWriter, PassesBytesToTheSinkIn512ByteTransfers)
{
    class RecordingSink final : public ByteSink {
    public:
        bool write(std::span<const std::uint8_t> data) override
        {
            // Keeps only the size of a transfer; the contents are covered by the other tests.
            sizes.push_back(data.size());
            return true;
        }
        std::vector<std::size_t> sizes;
    };
    RecordingSink sink;
    ArchiveWriter writer(sink);
    writer.putString(std::string(1100, 'x')); // 3 + 1100 bytes
    // finish() passes on the remainder: 1103 bytes are two transfers of 512 and one of 79. It has
    // to come before the sizes are compared.
    ASSERT_FALSE(writer.finish());
    EXPECT_EQ(sink.sizes, (std::vector<std::size_t>{512, 512, 79}));
}

TEST(ArchiveWriter, SinkFailureStopsTheWrite)
{
    class FullDisk final : public ByteSink {
    public:
        bool write(std::span<const std::uint8_t>) override
        {
            // Counts the attempts, to show that a refused transfer is not tried again.
            ++calls;
            return false;
        }
        int calls = 0;
    };
    FullDisk sink;
    ArchiveWriter writer(sink);
    // 4000 bytes would take eight transfers. After the first is refused, neither the remaining
    // puts nor finish() may call the sink again.
    for (int i = 0; i < 1000; ++i)
        writer.putDword(0);
    EXPECT_EQ(writer.finish(), ArchiveFailure::Io);
    EXPECT_EQ(sink.calls, 1);
}

TEST(ArchiveReader, ResolvesReferencesToTheObjectsRead)
{
    const std::vector<std::uint8_t> bytes = ArchiveBytes()
                                                .newClass(0, "TPair")  // class 1, pair 2
                                                .newClass(2, "TPoint") // class 3, point 4
                                                .word(10)
                                                .word(20)
                                                .ref(4)
                                                .classRef(1)                // pair 5
                                                .newClass(0, "TColorPoint") // class 6, point 7
                                                .word(30)
                                                .word(40)
                                                .null();
    ReadOne r(bytes);
    // Both pairs are read before any pointer is used, so a single failed() check covers the two
    // calls.
    auto* pair = r.reader.getObjectOf<TestPair>();
    EXPECT_FALSE(r.reader.lastWasBackReference()); // new, although its own last reference was not
    auto* second = r.reader.getObjectOf<TestPair>();
    ASSERT_FALSE(r.reader.failed());
    ASSERT_NE(pair, nullptr);
    ASSERT_NE(pair->first, nullptr);
    EXPECT_EQ(pair->first->value.x, 10);
    EXPECT_EQ(pair->first->value.y, 20);
    // The back-reference yields the very object read before, not a copy with equal values.
    EXPECT_EQ(pair->second, pair->first);
    ASSERT_NE(second, nullptr);
    // TestPair::load() asks for a TestPoint and gets this one through the base class named in its
    // descriptor.
    EXPECT_EQ(&second->first->archiveClass(), &TestColorPoint::s_class); // derived class accepted
    EXPECT_EQ(second->second, nullptr);
    EXPECT_EQ(r.reader.remaining(), 0u);
}

TEST(ArchiveReader, ReadsCollections)
{
    // The three arrays and their class records take 1 to 6, then the TPoint class takes 7 and the
    // point 8, the index the last element refers to. The 300-character string needs the long
    // length prefix.
    const std::vector<std::uint8_t> bytes = ArchiveBytes()
                                                .newClass(0, "CStringArray")
                                                .word(2)
                                                .str("Title")
                                                .str(std::string(300, 'a'))
                                                .newClass(0, "CWordArray")
                                                .word(3)
                                                .word(1)
                                                .word(0xFFFF)
                                                .word(0)
                                                .newClass(0, "CObArray")
                                                .word(3)
                                                .newClass(2, "TPoint")
                                                .word(5)
                                                .word(6)
                                                .null()
                                                .ref(8); // the point: classes and objects share the count
    ReadOne r(bytes);
    auto* strings = r.reader.getObjectOf<ArchiveStringArray>();
    auto* words = r.reader.getObjectOf<ArchiveWordArray>();
    auto* objects = r.reader.getObjectOf<ArchiveObArray>();
    ASSERT_FALSE(r.reader.failed());
    EXPECT_EQ(strings->items, (std::vector<std::string>{"Title", std::string(300, 'a')}));
    EXPECT_EQ(words->items, (std::vector<std::uint16_t>{1, 0xFFFF, 0}));
    ASSERT_EQ(objects->items.size(), 3u);
    EXPECT_EQ(objects->items[1], nullptr);
    EXPECT_EQ(objects->items[2], objects->items[0]);
    // Runs parallel to items and tells a repeated element from a new one. A null element counts as
    // not repeated.
    EXPECT_EQ(objects->backReferences, (std::vector<bool>{false, false, true}));
}

TEST(ArchiveReader, KeepsTheSchemaOfTheFirstClassRecord)
{
    // Damaged files may record a class twice; the first record's schema stays in force.
    const std::vector<std::uint8_t> bytes =
        ArchiveBytes().newClass(0, "TStrict").newClass(3, "TStrict").classRef(3);
    ReadOne r(bytes);
    // -1 means that no record of the class has been read so far.
    EXPECT_EQ(r.reader.keptSchema(TestStrict::s_class), -1);
    // TestStrict::load() fails on a schema other than 0, so the second and third objects are
    // non-null only if schema 3 did not replace the kept one.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(r.reader.getObjectOf<TestStrict>(), nullptr);
    EXPECT_FALSE(r.reader.failed());
    EXPECT_EQ(r.reader.keptSchema(TestStrict::s_class), 0);
    EXPECT_EQ(r.reader.keptSchema(TestPoint::s_class), -1);
}

// Every way a damaged or hostile stream is refused, with the cause it is refused with.
TEST(ArchiveReader, RefusesBrokenInputWithItsCause)
{
    struct Case {
        const char* name;
        ArchiveBytes bytes;
        // Null accepts any class; otherwise the object must be of this class or derived from it.
        const ArchiveClass* required;
        ArchiveFailure expected;
    };
    // Cases that begin with a TPair or a CObArray followed by a TPoint share one numbering: outer
    // class 1, outer object 2, TPoint class 3, point 4. So 2 is an object of the wrong class, 3 is
    // a class record where an object is wanted, and 4 is an object where a class is wanted. A
    // plain 0 is a null reference, but an escaped 0 is refused. Counts and lengths greater than
    // the bytes left end in EndOfFile.
    const Case cases[] = {
        {"emptyStream", ArchiveBytes(), nullptr, ArchiveFailure::EndOfFile},
        {"halfATag", ArchiveBytes().byte(0xFF), nullptr, ArchiveFailure::EndOfFile},
        {"classNameCut", ArchiveBytes().word(0xFFFF).word(2).word(6).raw("TPoi"), nullptr,
         ArchiveFailure::EndOfFile},
        {"dataCut", ArchiveBytes().newClass(2, "TPoint").word(1), nullptr, ArchiveFailure::EndOfFile},
        {"unknownClass", ArchiveBytes().newClass(0, "TCircle"), nullptr, ArchiveFailure::BadClass},
        {"caseMatters", ArchiveBytes().newClass(2, "tpoint").word(1).word(2), nullptr,
         ArchiveFailure::BadClass},
        {"nameOf63Unknown", ArchiveBytes().newClass(0, std::string(63, 'T')), nullptr,
         ArchiveFailure::BadClass},
        {"nameOf64", ArchiveBytes().newClass(0, std::string(64, 'T')), nullptr, ArchiveFailure::BadClass},
        {"nameLengthHuge", ArchiveBytes().word(0xFFFF).word(0).word(0xFFFF), nullptr,
         ArchiveFailure::BadClass},
        {"wrongClassNew", ArchiveBytes().newClass(0, "TPair"), &TestPoint::s_class, ArchiveFailure::BadClass},
        {"baseWhereDerivedRequired", ArchiveBytes().newClass(2, "TPoint").word(1).word(2),
         &TestColorPoint::s_class, ArchiveFailure::BadClass},
        {"wrongClassBackReference",
         ArchiveBytes().newClass(0, "TPair").newClass(2, "TPoint").word(1).word(2).ref(2), nullptr,
         ArchiveFailure::BadClass}, // the pair's second point refers to the pair itself
        {"backReferenceBeyondTable", ArchiveBytes().ref(1), nullptr, ArchiveFailure::BadIndex},
        // The escape word 0x7FFF and its double word index: damaged like any other tag.
        {"escapeCut", ArchiveBytes().word(0x7FFF).word(1), nullptr, ArchiveFailure::EndOfFile},
        {"escapedReferenceBeyondTable", ArchiveBytes().escapedRef(0x7FFF), nullptr, ArchiveFailure::BadIndex},
        {"escapedReferenceZero", ArchiveBytes().escapedRef(0), nullptr, ArchiveFailure::BadIndex},
        {"escapedReferenceToClassRecord",
         ArchiveBytes().newClass(0, "TPair").newClass(2, "TPoint").word(1).word(2).escapedRef(3), nullptr,
         ArchiveFailure::BadIndex},
        {"escapedWrongClassReference",
         ArchiveBytes().newClass(0, "TPair").newClass(2, "TPoint").word(1).word(2).escapedRef(2), nullptr,
         ArchiveFailure::BadClass},
        {"escapedClassIndexZero", ArchiveBytes().escapedClassRef(0), nullptr, ArchiveFailure::BadIndex},
        {"escapedClassIndexLargest", ArchiveBytes().escapedClassRef(0x7FFFFFFF), nullptr,
         ArchiveFailure::BadIndex},
        {"escapedClassIndexNamesAnObject",
         ArchiveBytes().newClass(0, "TPair").newClass(2, "TPoint").word(1).word(2).escapedClassRef(4),
         nullptr, ArchiveFailure::BadIndex},
        {"escapedNewObjectOfTheWrongClass",
         ArchiveBytes().newClass(0, "TPair").newClass(2, "TPoint").word(1).word(2).escapedClassRef(1),
         nullptr, ArchiveFailure::BadClass},
        {"backReferenceToClassRecord",
         ArchiveBytes().newClass(0, "TPair").newClass(2, "TPoint").word(1).word(2).ref(3), nullptr,
         ArchiveFailure::BadIndex},
        {"classIndexZero", ArchiveBytes().classRef(0), nullptr, ArchiveFailure::BadIndex},
        {"classIndexBeyondTable", ArchiveBytes().classRef(1), nullptr, ArchiveFailure::BadIndex},
        {"classIndexNamesAnObject",
         ArchiveBytes().newClass(0, "CObArray").word(2).newClass(2, "TPoint").word(1).word(2).classRef(4),
         nullptr, ArchiveFailure::BadIndex},
        {"schemaRefused", ArchiveBytes().newClass(1, "TStrict"), nullptr, ArchiveFailure::BadSchema},
        {"stringLongerThanRest", ArchiveBytes().newClass(0, "CStringArray").word(1).byte(0xFF).word(40000),
         nullptr, ArchiveFailure::EndOfFile},
        {"countLongerThanRest", ArchiveBytes().newClass(0, "CWordArray").word(0xFFFE).word(1), nullptr,
         ArchiveFailure::EndOfFile},
        {"longCountCut", ArchiveBytes().newClass(0, "CWordArray").word(0xFFFF).word(1), nullptr,
         ArchiveFailure::EndOfFile},
        {"longCountLongerThanRest", ArchiveBytes().newClass(0, "CStringArray").count(0xFFFFFFFF).byte(0),
         nullptr, ArchiveFailure::EndOfFile},
        {"referenceCountLongerThanRest", ArchiveBytes().newClass(0, "CObArray").word(3).null().null(),
         nullptr, ArchiveFailure::EndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ArchiveBytes converts to the byte vector it holds, by reference, and the cases array
        // keeps that vector alive for the reader.
        ReadOne r(c.bytes);
        // Null alone proves little, since a null reference gives it too. The cause is what tells
        // them apart.
        EXPECT_EQ(r.reader.getObject(c.required), nullptr);
        EXPECT_EQ(r.reader.failure(), c.expected);
        // After a failure every get answers empty values without reading.
        EXPECT_EQ(r.reader.getWord(), 0);
        EXPECT_EQ(r.reader.getString(), "");
        // The gets in between must not replace the first cause.
        EXPECT_EQ(r.reader.failure(), c.expected);
    }
}

TEST(ArchiveReader, EveryCutOfAValidStreamFailsWithEndOfFile)
{
    // 652 bytes in all. The string of 600 makes the stream longer than 512 bytes, so cuts fall on
    // both sides of that mark.
    const std::vector<std::uint8_t> whole = ArchiveBytes()
                                                .newClass(0, "TPair")
                                                .newClass(2, "TPoint")
                                                .word(1)
                                                .word(2)
                                                .ref(4)
                                                .newClass(0, "CStringArray")
                                                .word(1)
                                                .str(std::string(600, 'z'));
    // Stops short of the full size, the one length that reads without failure. Length 0 already
    // fails at the first tag.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        const std::vector<std::uint8_t> cut(whole.begin(),
                                            whole.begin() + static_cast<std::ptrdiff_t>(length));
        ReadOne r(cut);
        (void)r.reader.getObjectOf<TestPair>();
        (void)r.reader.getObjectOf<ArchiveStringArray>();
        // One check suffices for both gets: a cut inside the pair fails the first and the second
        // leaves the cause alone, while a later cut fails the second.
        EXPECT_EQ(r.reader.failure(), ArchiveFailure::EndOfFile);
    }
}

TEST(ArchiveReader, DeepNestingFailsInsteadOfExhaustingTheStack)
{
    // Arrays each holding one new array: a few bytes per level would otherwise recurse without end.
    ArchiveBytes bytes;
    bytes.newClass(0, "CObArray").word(1);
    // Four bytes a level: the tag for another CObArray and its count of 1. The innermost array has
    // no element, so a reader that got that far would report EndOfFile.
    for (int i = 0; i < 100000; ++i)
        bytes.classRef(1).word(1);
    ReadOne r(bytes);
    EXPECT_EQ(r.reader.getObject(nullptr), nullptr);
    // BadClass instead of EndOfFile shows that the reader gave up on the depth before it reached
    // the end of the data.
    EXPECT_EQ(r.reader.failure(), ArchiveFailure::BadClass);
}

TEST(ArchiveReader, ReadsEscapedIndicesPastTheWordTags)
{
    // The long first part comes from the writer, the part with the escapes from literal bytes, so
    // the reader is held to the format there and not merely to the writer's output.
    const Written w = write([&](ArchiveWriter& ar) { fillWordIndices(ar); });
    const ArchiveBytes past = pastTheWordIndices();
    std::vector<std::uint8_t> bytes = w.bytes;
    bytes.insert(bytes.end(), past.bytes().begin(), past.bytes().end());
    ReadOne r(bytes);
    for (int i = 0; i < 0x7FFD; ++i)
        ASSERT_NE(r.reader.getObjectOf<TestStrict>(), nullptr);
    const TestPoint* p = r.reader.getObjectOf<TestPoint>();
    const TestPoint* again = r.reader.getObjectOf<TestPoint>();
    // Has to be asked before the next get, because it describes the latest object read.
    EXPECT_TRUE(r.reader.lastWasBackReference());
    const TestPoint* q = r.reader.getObjectOf<TestPoint>();
    // Class 1 is still reachable by a plain word after the table has outgrown the word tags.
    EXPECT_NE(r.reader.getObjectOf<TestStrict>(), nullptr);
    ASSERT_FALSE(r.reader.failed());
    ASSERT_NE(p, nullptr);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(again, p);
    EXPECT_EQ(q->value.x, 3);
    EXPECT_EQ(q->value.y, 4);
    EXPECT_EQ(r.reader.remaining(), 0u);
}

TEST(ArchiveReader, ReadsLongCounts)
{
    ArchiveBytes bytes;
    // 65536 is past the word form, so FF FF is followed by 00 00 01 00. Cut to a word the count
    // would be 0.
    bytes.newClass(0, "CWordArray").count(0x10000);
    for (int i = 0; i < 0x10000; ++i)
        bytes.word(static_cast<std::uint16_t>(i));
    ReadOne r(bytes);
    const ArchiveWordArray* words = r.reader.getObjectOf<ArchiveWordArray>();
    ASSERT_NE(words, nullptr);
    ASSERT_EQ(words->items.size(), 0x10000u);
    // The values run from 0 to 0xFFFF, so the last one shows that the array was read to its end.
    EXPECT_EQ(words->items.back(), 0xFFFF);
}

TEST(ArchiveReader, ShortReadsOfTheSourceChangeNothing)
{
    // A source that hands out at most 3 bytes per read, and one that is shorter than it claims.
    class Trickle final : public ByteSource {
    public:
        // The claimed size is independent of the bytes held, so a source can promise more than it
        // delivers.
        Trickle(std::vector<std::uint8_t> bytes, std::uint64_t claimed)
            : m_bytes(std::move(bytes)), m_claimed(claimed)
        {
        }
        std::uint64_t size() const override { return m_claimed; }
        std::size_t read(std::span<std::uint8_t> data) override
        {
            // Never more than what is left, so m_pos stays within the bytes and the subtraction
            // cannot wrap. At the end this is 0, which tells the reader that nothing more comes.
            const std::size_t n = std::min({data.size(), std::size_t{3}, m_bytes.size() - m_pos});
            std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_pos), n, data.begin());
            m_pos += n;
            return n;
        }

    private:
        std::vector<std::uint8_t> m_bytes;
        std::uint64_t m_claimed;
        std::size_t m_pos = 0;
    };
    // 723 bytes, so at 3 a read they arrive in no fewer than 241 reads, and the words and the
    // string's length get split between reads.
    const std::vector<std::uint8_t> bytes =
        ArchiveBytes().newClass(0, "CStringArray").word(1).str(std::string(700, 'q'));
    {
        Trickle source(bytes, bytes.size());
        ArchiveReader reader(source, testRegistry());
        auto* strings = reader.getObjectOf<ArchiveStringArray>();
        ASSERT_FALSE(reader.failed());
        EXPECT_EQ(strings->items.at(0), std::string(700, 'q'));
    }
    {
        // Promises 100 bytes that never come. The array itself is complete, so it is getWord()
        // that runs into the missing data, and a read of 0 bytes has to end in a failure instead
        // of another attempt.
        Trickle source(bytes, bytes.size() + 100);
        ArchiveReader reader(source, testRegistry());
        (void)reader.getObjectOf<ArchiveStringArray>();
        (void)reader.getWord();
        EXPECT_EQ(reader.failure(), ArchiveFailure::EndOfFile);
    }
}

} // namespace
