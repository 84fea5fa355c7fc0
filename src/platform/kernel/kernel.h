// The whole kernel interface of the platform stand-in.
#pragma once

#include "platform/kernel/clock.h"
#include "platform/kernel/environment.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/library.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/resources.h"
#include "platform/kernel/text_lines.h"
#include "platform/kernel/types.h"
#include "platform/kernel/version.h"
