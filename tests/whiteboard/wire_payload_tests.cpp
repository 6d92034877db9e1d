#include "whiteboard/wire/WBAnnotationDrawData.h"
#include "whiteboard/wire/WBAnnotationOperationAdd.h"
#include "whiteboard/wire/WBAnnotationOperationRemove.h"
#include "whiteboard/wire/WBAnnotationOperationShapeAdd.h"
#include "whiteboard/wire/WBAnnotationOperationTransform.h"
#include "whiteboard/wire/WBAnnotationShapeData.h"
#include "whiteboard/wire/WBAnnotationTextData.h"
#include "whiteboard/wire/WBPageOperationAdd.h"
#include "whiteboard/wire/WBPageOperationFocus.h"
#include "whiteboard/wire/WBPageOperationRemove.h"
#include "whiteboard/wire/WBPageOperationTransform.h"

#include "CommaDecimalLocale.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace ostra::core::whiteboard;

std::string write(const picojson::object& json) { return picojson::value(json).serialize(); }

boost::shared_ptr<WBAnnotationDrawData> drawing()
{
    auto a = boost::make_shared<WBAnnotationDrawData>(
        WB_ANNOTATION_DATA_TYPE_DRAW, "0_AB", std::vector<WBDoublePoint>{{0, 1.5}, {2, 0}, {0.1, 3}});
    a->position = {4, 5};
    a->color = 0xFF0000FFu;  // top bit set
    a->weight = 2.3f;        // not exactly representable: 17 digits
    return a;
}

boost::shared_ptr<WBAnnotationShapeData> shape()
{
    auto a = boost::make_shared<WBAnnotationShapeData>(WB_ANNOTATION_DATA_TYPE_SHAPE, "1_S", 8);
    a->position = {-1, 2};
    a->size = {30, 40};
    a->color = 255;
    a->weight = 3;
    return a;
}

boost::shared_ptr<WBAnnotationTextData> text()
{
    auto a = boost::make_shared<WBAnnotationTextData>(WB_ANNOTATION_DATA_TYPE_TEXT, "2_T", "Gr\xC3\xBC\xC3\x9F\x65 \"q\"");
    a->position = {9007199254740992.0, 0.5};  // 2^53 is no longer written as a whole number
    a->color = 0;
    a->weight = 14;
    return a;
}

const std::string drawingJson =
    R"({"color":4278190335,"data":{"points":[{"x":0,"y":1.5},{"x":2,"y":0},{"x":0.10000000000000001,"y":3}]},)"
    R"("id":"0_AB","position":{"x":4,"y":5},"revision":0,"size":{"height":0,"width":0},"type":0,)"
    R"("weight":2.2999999523162842,"zOrder":1})";
const std::string shapeJson =
    R"({"color":255,"data":{"shapeType":8},"id":"1_S","position":{"x":-1,"y":2},"revision":0,)"
    R"("size":{"height":40,"width":30},"type":1,"weight":3,"zOrder":1})";
const std::string textJson =
    R"({"color":0,"data":{"text":"Grüße \"q\""},"id":"2_T","position":{"x":9007199254740992,"y":0.5},)"
    R"("revision":0,"size":{"height":0,"width":0},"type":2,"weight":14,"zOrder":1})";

struct GoldenCase {
    const char* name;
    std::function<std::string()> write;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& c) { return out << c.name; }

const std::vector<GoldenCase>& goldenCases()
{
    static const std::vector<GoldenCase> cases = {
        {"drawing", [] { return write(drawing()->toJson()); }, drawingJson},
        {"shape", [] { return write(shape()->toJson()); }, shapeJson},
        {"text", [] { return write(text()->toJson()); }, textJson},
        {"empty drawing",
         [] {
             return write(WBAnnotationDrawData(WB_ANNOTATION_DATA_TYPE_DRAW, "", {}).toJson());
         },
         R"({"color":0,"data":{"points":[]},"id":"","position":{"x":0,"y":0},"revision":0,)"
         R"("size":{"height":0,"width":0},"type":0,"weight":0,"zOrder":1})"},
        {"add of every kind",
         [] { return write(WBAnnotationOperationAdd({drawing(), shape(), text()}).toJson()); },
         "{\"data\":[" + drawingJson + "," + shapeJson + "," + textJson + "]}"},
        {"add of one", [] { return write(WBAnnotationOperationAdd({shape()}).toJson()); },
         "{\"data\":[" + shapeJson + "]}"},
        {"add of none", [] { return write(WBAnnotationOperationAdd({}).toJson()); }, R"({"data":[]})"},
        {"shape add", [] { return write(WBAnnotationOperationShapeAdd(shape()).toJson()); },
         "{\"data\":" + shapeJson + "}"},
        {"transform",
         [] {
             auto t = boost::make_shared<WBAnnotationTransformObject_tag>();
             t->id = "1_S";
             t->revision = 4294967295u;
             t->size = {10.25, 20};
             t->position = {-3, 1e-7};
             return write(WBAnnotationOperationTransform({t}).toJson());
         },
         R"({"data":[{"id":"1_S","position":{"x":-3,"y":9.9999999999999995e-08},"revision":4294967295,)"
         R"("size":{"height":20,"width":10.25}}]})"},
        {"remove",
         [] { return write(WBAnnotationOperationRemove({{"0_A", 3}, {"2_B", 0}}).toJson()); },
         R"({"data":[{"id":"0_A","revision":3},{"id":"2_B","revision":0}]})"},
        {"page add", [] { return write(WBPageOperationAdd().toJson()); }, "{}"},
        {"page focus", [] { return write(WBPageOperationFocus().toJson()); }, "{}"},
        {"page remove", [] { return write(WBPageOperationRemove({"p2", "p1"}).toJson()); },
         R"({"pages":["p2","p1"]})"},
        {"page remove of none", [] { return write(WBPageOperationRemove({}).toJson()); }, R"({"pages":[]})"},
        {"page transform",
         [] { return write(WBPageOperationTransform({1.5, {-20, 35.5}, 7}).toJson()); },
         R"({"position":{"x":-20,"y":35.5},"revision":7,"scale":1.5})"},
    };
    return cases;
}

class WirePayload : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(WirePayload, WritesItsGoldenJson)
{
    EXPECT_EQ(GetParam().write(), GetParam().expected);
    EXPECT_EQ(GetParam().write(), GetParam().expected) << "toJson can be called again";
}

TEST_P(WirePayload, WritesTheSameUnderADecimalCommaLocale)
{
    const CommaDecimalLocale locale;
    if (!locale.active()) {
        GTEST_SKIP() << "localedef cannot build de_DE here";
    }
    EXPECT_EQ(GetParam().write(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Golden, WirePayload, ::testing::ValuesIn(goldenCases()),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 name += (*c == ' ') ? '_' : *c;
                             }
                             return name;
                         });

struct RefusalCase {
    const char* name;
    std::function<void(double bad)> check;
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

template <typename Payload>
void expectRefused(const Payload& payload)
{
    EXPECT_FALSE(payload.isWritable());
    EXPECT_THROW(payload.toJson(), std::overflow_error);
}

class UnwritableNumber : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(UnwritableNumber, IsRefusedBeforeAnyJsonIsBuilt)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        GetParam().check(bad);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Everywhere, UnwritableNumber,
    ::testing::Values(
        RefusalCase{"position",
                    [](double bad) {
                        auto a = drawing();
                        a->position.y = bad;
                        expectRefused(*a);
                        expectRefused(WBAnnotationOperationAdd({shape(), a}));
                    }},
        RefusalCase{"point",
                    [](double bad) {
                        auto a = drawing();
                        a->points.push_back({bad, 0});
                        expectRefused(*a);
                        expectRefused(WBAnnotationOperationAdd({a}));
                    }},
        RefusalCase{"size",
                    [](double bad) {
                        auto a = shape();
                        a->size.width = bad;
                        expectRefused(*a);
                        expectRefused(WBAnnotationOperationShapeAdd(a));
                    }},
        RefusalCase{"weight",
                    [](double bad) {
                        auto a = text();
                        a->weight = static_cast<float>(bad);
                        expectRefused(*a);
                    }},
        RefusalCase{"transform",
                    [](double bad) {
                        auto t = boost::make_shared<WBAnnotationTransformObject_tag>();
                        t->size.height = bad;
                        expectRefused(WBAnnotationOperationTransform({t}));
                    }},
        RefusalCase{"page scale", [](double bad) { expectRefused(WBPageOperationTransform({bad, {0, 0}, 1})); }},
        RefusalCase{"page position",
                    [](double bad) { expectRefused(WBPageOperationTransform({1, {bad, 0}, 1})); }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            c = (c == ' ') ? '_' : c;
        }
        return name;
    });

TEST(WirePayloadWritable, FiniteValuesAreWritable)
{
    EXPECT_TRUE(drawing()->isWritable());
    EXPECT_TRUE(WBAnnotationOperationAdd({drawing(), shape(), text()}).isWritable());
    EXPECT_TRUE(WBAnnotationOperationRemove({{"a", 1}}).isWritable());
    EXPECT_TRUE(WBPageOperationRemove({"p"}).isWritable());
    EXPECT_TRUE(WBPageOperationAdd().isWritable());
    EXPECT_TRUE(WBPageOperationTransform({1e308, {-1e308, 0}, 0}).isWritable());
}

TEST(WirePayloadSharing, OperationsShareTheAnnotationsOfTheirCreator)
{
    auto a = shape();
    const WBAnnotationOperationShapeAdd operation(a);
    a->shapeType = 2;
    EXPECT_NE(write(operation.toJson()).find(R"("shapeType":2)"), std::string::npos);
}

}  // namespace
