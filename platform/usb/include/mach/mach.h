// The few Mach names that callers of the IOKit-shaped API use. A port here is
// a plain number: the master port is a constant, other numbers name objects
// of the USB layer (see IOKit/IOKitLib.h).
#pragma once

typedef unsigned int natural_t;
typedef int kern_return_t;
typedef natural_t mach_port_t;

constexpr mach_port_t MACH_PORT_NULL = 0;

constexpr kern_return_t KERN_SUCCESS = 0;
constexpr kern_return_t KERN_INVALID_NAME = 15;

// What IOMasterPort takes as its first argument; any value serves.
constexpr mach_port_t bootstrap_port = MACH_PORT_NULL;

mach_port_t mach_task_self();
// Gives up a reference to the master port. KERN_INVALID_NAME for any other name.
kern_return_t mach_port_deallocate(mach_port_t task, mach_port_t name);
