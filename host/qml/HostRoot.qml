import Zuvo

// The engine loads App's module and runs its root screen.
Main {}
