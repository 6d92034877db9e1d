#pragma once

#include "common/KeyString.h"
#include "session/portal/PortalResults.h"
#include "session/portal/WBWebAPIsObject.h"

#include <boost/shared_ptr.hpp>
#include <picojson.h>

#include <string>
#include <vector>

// The personal document list.
class WBActionGetPersonalDocumentList : public WBWebAPIsObject {
public:
    WBActionGetPersonalDocumentList(const std::string& token, const std::string& conferenceID);
    bool parseResponse(const picojson::value& answer) override;

    std::vector<boost::shared_ptr<ostra::core::whiteboard::portal::GetPersonalDocumentList_tag>> documents;
};

// One personal document's data.
class WBActionGetDocumentData : public WBWebAPIsObject {
public:
    WBActionGetDocumentData(const std::string& token, const std::string& conferenceID,
                            const std::string& documentID);
    bool parseResponse(const picojson::value& answer) override;

    picojson::value data;
};

// The upload of a new document. A refusal is a readable answer: its status
// and description are passed on.
class WBActionAddDocument : public WBWebAPIsObject {
public:
    WBActionAddDocument(const std::string& token, const std::string& conferenceID, const std::string& fileName);
    bool parseResponse(const picojson::value& answer) override;

    std::string documentID;
    std::string title;
};
