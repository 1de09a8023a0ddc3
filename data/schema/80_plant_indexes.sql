-- Indexes that the lists of a plant after years of work call for
-- (docs/PERFORMANCE.md). Runs before 90_privileges.sql; indexes need no grants.

-- The receipt orders list counts each order's lines still to accept: only
-- the few waiting lines are indexed, not the hundreds of thousands accepted.
CREATE INDEX spec_in_waiting_idx ON stk_stocks.spec_in (id_stock_in) WHERE NOT accept;
