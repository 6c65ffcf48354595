// Main of the test programs that talk to the scripted server on 127.0.0.1:
// the proxy settings go first (see UnsetProxyVariables).
#include "loopback_server.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    UnsetProxyVariables();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
