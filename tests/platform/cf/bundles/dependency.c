/* A library the test bundle's library depends on; its symbol must not be
   found through the bundle. */
int cfTestDependencyOnly(void) { return 99; }
