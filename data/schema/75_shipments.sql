-- Shipments of finished goods to the customer of a request: the header (day,
-- customer, request, warehouse) and its lines (request line, product,
-- quantity, unit cost at the moment of shipment). A line takes its quantity
-- out of the warehouse's stock row; deleting a line or a shipment gives it
-- back (docs/STOCK.md).
--
-- The tables live in stk_stocks, so truncate_tables('stk_stocks') empties
-- them with the rest of the stock, and 90_privileges.sql grants them like the
-- other stock tables. The request and its lines (mnf_app) are referred to
-- without a foreign key, as everywhere between the working-data schemas.

CREATE TABLE stk_stocks.shipment (
    id            serial PRIMARY KEY,
    date_out      date NOT NULL DEFAULT current_date,
    d_datetime    timestamp NOT NULL DEFAULT now(),
    s_user        text NOT NULL DEFAULT session_user,
    id_app_doc    integer NOT NULL,
    id_jur_person integer NOT NULL REFERENCES cmn_contractor.jur_person (id),
    id_department integer NOT NULL REFERENCES cmn_department.department (id)
);
CREATE INDEX shipment_id_app_doc_idx ON stk_stocks.shipment (id_app_doc);

CREATE TABLE stk_stocks.shipment_spec (
    id          serial PRIMARY KEY,
    id_shipment integer NOT NULL REFERENCES stk_stocks.shipment (id) ON DELETE CASCADE,
    id_app_spec integer NOT NULL,
    id_ii       integer NOT NULL REFERENCES cmn_inventory_items.inventory_items (id),
    cnt         numeric NOT NULL,
    price       numeric NOT NULL DEFAULT 0,
    CONSTRAINT shipment_spec_cnt_check CHECK (cnt > 0)
);
CREATE INDEX shipment_spec_id_shipment_idx ON stk_stocks.shipment_spec (id_shipment);
CREATE INDEX shipment_spec_id_app_spec_idx ON stk_stocks.shipment_spec (id_app_spec);
CREATE INDEX spec_in_id_app_spec_idx ON stk_stocks.spec_in (id_app_spec);
