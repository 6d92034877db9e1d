/*
 * Holds the table of session requests that parameterised tests run through, each paired with the
 * exact text it must put on the wire. The two helpers build the payloads of the page and edit
 * operations with fixed ids, positions and revisions, and the table's expected texts repeat those
 * values, so the two must be changed together. Each text carries sequence 1, so a case needs a
 * session that has sent no numbered request before.
 */
#include "RequestCases.h"

#include "whiteboard/wire/WBAnnotationOperationRemove.h"
#include "whiteboard/wire/WBPageOperationTransform.h"

#include <boost/make_shared.hpp>

namespace session_tests {

using namespace ostra::core::whiteboard;

// The type is passed apart from the payload, so a test can pair a transform payload with another
// operation type. With scale 1.5 the data reads position 10,20, revision 3 and scale 1.5, as in
// the pageOperation case.
WBPageOperationObject_tag transformOf(double scale, WBPageOperationType_tag type)
{
    WBPageOperationTransform::Transform transform;
    transform.scale = scale;
    transform.position = {10, 20};
    transform.revision = 3;
    return {"d1", "pg1", type, boost::make_shared<WBPageOperationTransform>(transform)};
}

WBEditOperationObject_tag removalOf(const std::string& id)
{
    // The inner braces make a list of one entry with revision 2, so removalOf("a1") appears on the
    // wire as an array holding one object, not as a bare object.
    return {"d1", "pg1", WB_EDIT_OPERATION_REMOVE,
            boost::make_shared<WBAnnotationOperationRemove>(std::vector<WBAnnotationOperationRemove::Entry>{{id, 2}})};
}

const std::vector<RequestCase>& requestCases()
{
    // Texts are compared literally, so details matter. Members stand in alphabetical order. The
    // dest member is "server" for some requests, empty for others and absent from
    // getPageIndexData, deleteDocument and removeFromServer. The openSketchBook request has no
    // data member, while removeFromServer sends an empty object. The token in publishDocument and
    // openDocument is added by the session, since the caller passes just an id and a revision. A
    // null last field means that the case names no success line, as for editOperation.
    static const std::vector<RequestCase> cases = {
        {"getPageData", [](auto& s, const auto& h) { return s.getPageData({"d1", "pg1"}, h); },
         R"({"conference":"conf1","data":{"documentID":"d1","pageID":"pg1"},"dest":"","event":"getPageData","from":"p1","sequence":1})",
         "getPageData Send Success!"},
        {"subscribeDocument", [](auto& s, const auto& h) { return s.subscribeDocument("d1", h); },
         R"({"conference":"conf1","data":"d1","dest":"server","event":"subscribeDocument","from":"p1","sequence":1})",
         "subscribeDocument Send Success!"},
        {"publishDocument", [](auto& s, const auto& h) { return s.publishDocument({"d1", "1"}, h); },
         R"({"conference":"conf1","data":{"documentID":"d1","revision":"1","token":"secret-token"},"dest":"","event":"publishDocument","from":"p1","sequence":1})",
         "publishDocument Send Success!"},
        {"openDocument", [](auto& s, const auto& h) { return s.openDocument({"d1", ""}, h); },
         R"({"conference":"conf1","data":{"documentID":"d1","revision":"","token":"secret-token"},"dest":"","event":"openDocument","from":"p1","sequence":1})",
         "openDocument Send Success!"},
        {"unpublishDocument", [](auto& s, const auto& h) { return s.unpublishDocument("d1", h); },
         R"({"conference":"conf1","data":"d1","dest":"","event":"unpublishDocument","from":"p1","sequence":1})",
         "unpublishDocument Send Success!"},
        {"listenToDocumentCreate", [](auto& s, const auto& h) { return s.listenToDocumentCreate("d1", h); },
         R"({"conference":"conf1","data":"d1","dest":"","event":"listenToDocumentCreate","from":"p1","sequence":1})",
         "listenToDocumentCreate Send Success!"},
        {"openSketchBook", [](auto& s, const auto& h) { return s.openSketchBook(h); },
         R"({"conference":"conf1","dest":"","event":"openSketchBook","from":"p1","sequence":1})",
         "openSketchbook Send Success!"},
        {"getPageIndexData", [](auto& s, const auto& h) { return s.getPageIndexData("d1", h); },
         R"({"conference":"conf1","data":{"documentID":"d1"},"event":"getPageIndexData","from":"p1","sequence":1})",
         "getPageIndexData Send Success!"},
        {"deleteDocument", [](auto& s, const auto& h) { return s.deleteDocument("d1", h); },
         R"({"conference":"conf1","data":"d1","event":"deleteDocument","from":"p1","sequence":1})",
         "deleteDocument Send Success!"},
        {"removeFromServer", [](auto& s, const auto& h) { return s.removeFromServer(h); },
         R"({"conference":"conf1","data":{},"event":"removeFromServer","from":"p1","sequence":1})",
         "removeFromServer Send Success!"},
        {"subscribePage", [](auto& s, const auto& h) { return s.subscribePage({"d1", "pg1"}, h); },
         R"({"conference":"conf1","data":{"documentID":"d1","pageID":"pg1"},"dest":"server","event":"subscribePage","from":"p1","sequence":1})",
         "subscribePage Send Success!"},
        {"pageOperation", [](auto& s, const auto& h) { return s.pageOperation(transformOf(1.5), h); },
         R"({"conference":"conf1","data":{"data":{"position":{"x":10,"y":20},"revision":3,"scale":1.5},"documentID":"d1","pageID":"pg1","type":"TRANSFORM"},"dest":"server","event":"pageOperation","from":"p1","sequence":1})",
         "pageOperation Send Success!"},
        {"editOperation", [](auto& s, const auto& h) { return s.editOperation(removalOf("a1"), h); },
         R"({"conference":"conf1","data":{"data":[{"id":"a1","revision":2}],"documentID":"d1","pageID":"pg1","type":"REMOVE"},"dest":"server","event":"editOperation","from":"p1","sequence":1})",
         nullptr},
    };
    // Being local to the function, the table is built on the first call, even if that call comes
    // during another file's static initialisation, and the reference stays valid until the program
    // ends.
    return cases;
}

}  // namespace session_tests
