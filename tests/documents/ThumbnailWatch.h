#pragma once

#include "common/Downloader.h"
#include "whiteboard/documents/IHotThumbnail.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace document_tests {

// Remembers what it was asked to fetch; the completions are left to the test.
struct RecordingDownloader : ostra::core::whiteboard::Downloader {
    void download(std::string& url, std::string& dirName, std::function<void(std::string&)>) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        requests.emplace_back(url, dirName);
    }
    std::vector<std::pair<std::string, std::string>> taken()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return requests;
    }

    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> requests;  // url, folder
};

// What a thumbnail fired, on the user-interface thread.
struct Fired {
    int count = 0;
    bool success = false;
    std::string pageID;
};

// Counts what the thumbnail fires into fired.
inline void watch(ostra::core::whiteboard::ThumbnailReadyEvent& ready, const std::shared_ptr<Fired>& fired)
{
    ready.connect([fired](boost::shared_ptr<ostra::core::whiteboard::IPageEditor> editor, bool success) {
        ++fired->count;
        fired->success = success;
        fired->pageID = editor ? editor->getID() : "";
        EXPECT_EQ(static_cast<bool>(editor), success);
    });
}

}  // namespace document_tests
