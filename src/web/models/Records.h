// SPDX-License-Identifier: Apache-2.0
// Every wire record of the studio machine and the cloud.
#pragma once

#include "web/models/BookingRecords.h"
#include "web/models/ClassStateRecords.h"
#include "web/models/ContentRecords.h"
#include "web/models/RecordJson.h"
#include "web/models/TimeAndDate.h"
