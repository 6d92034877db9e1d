#pragma once

#include "managed/glue/ConnectionApi.h"

#include <boost/signals2/connection.hpp>

struct qorvwbcli_connection {
    boost::signals2::connection connection;
};
