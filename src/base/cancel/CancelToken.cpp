/*
 * Gives each new token its own uncancelled flag, which all its copies then share.
 */
#include "cancel/CancelToken.h"

CancelToken::CancelToken()
    : flag_(std::make_shared<std::atomic<bool>>(false))
{
}
