#pragma once

// The outcome of one portal request. The HTTP status plays no part: an answer
// of any status whose body is JSON is N7_HTTP_OK.
enum N7ClientHttpResult_tag {
    N7_HTTP_OK = 0,
    N7_HTTP_REQUEST_SEND_NG = 1,
    N7_HTTP_RESPONSE_PARSE_NG = 2,
};
