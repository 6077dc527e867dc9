// The shared platform library is made of the area libraries linked whole;
// this file only gives the target a source of its own.
