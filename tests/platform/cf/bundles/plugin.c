/* The shared library of the test bundle: a function and a data item of its
   own, and a call into the library it depends on. */
extern int cfTestDependencyOnly(void);

int cfTestPluginData = 7;

int cfTestPluginAnswer(void) { return 42; }

int cfTestPluginAskDependency(void) { return cfTestDependencyOnly(); }
